#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "platform/plugin/convert/WavFileWriter.h"

namespace Engine::Plugin {

class ConvertJob;
class ConvertResult;

// The desktop's stand-in for the plugin's converter: turns a song of any format FFmpeg reads into a
// canonical WAV file (44,100 Hz, 16-bit, stereo, 44-byte header), one job after another on one worker
// thread. Every call comes from one thread, the game's main thread; the worker touches nothing but
// its jobs and the files.
class Converter {
 public:
  // The longest song taken: three hours, well inside what the WAV header's 32-bit sizes hold.
  static constexpr std::int64_t max_song_frames = std::int64_t{3} * 3600 * WavFileWriter::sample_rate;
  static_assert(max_song_frames <= WavFileWriter::max_frames);

  // The converter's own folder in the private data folder.
  static std::filesystem::path DefaultFolder();

  // Converted files go to `folder`, which belongs to the converter alone.
  explicit Converter(std::filesystem::path folder = DefaultFolder());
  // Cancels every job (their results fail) and joins the worker.
  ~Converter();
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Empties the folder (files of an earlier run are nobody's now) and starts the worker. Only the
  // first call acts; a failure is logged and shown by IsLoaded.
  void Load();
  // Whether the converter works: loaded, and FFmpeg readied, which the first call after Load does
  // (so a run that never converts never loads FFmpeg).
  bool IsLoaded();

  // Queues the conversion of the file at `path` and returns its result at once; without a
  // successful Load the result has failed already.
  std::unique_ptr<ConvertResult> ConvertToWav(const std::string& path);

 private:
  void Work();
  static void Convert(ConvertJob& job);

  std::filesystem::path folder;
  bool loadTried = false;
  bool loaded = false;
  // FFmpeg readied (see IsLoaded): not yet asked, ready, or not.
  std::optional<bool> decoderReady;
  std::uint64_t jobCount = 0;

  std::mutex mutex;
  std::condition_variable wake;
  std::deque<std::shared_ptr<ConvertJob>> queue;
  std::shared_ptr<ConvertJob> current;
  bool stopping = false;
  std::thread worker;
};

}  // namespace Engine::Plugin
