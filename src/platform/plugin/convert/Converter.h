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
//
// A failure message begins with its reason in a few words, then ": " and the details
// ("not enough space: ..."): the reasons are DecodeError's, "longer than 3 hours", not_enough_space
// and cannot_write.
class Converter {
 public:
  // The longest song taken: three hours, well inside what the WAV header's 32-bit sizes hold.
  static constexpr std::int64_t max_song_frames = std::int64_t{3} * 3600 * WavFileWriter::sample_rate;
  static_assert(max_song_frames <= WavFileWriter::max_frames);
  // Left free beside a converted file, so that a conversion never fills the disk to the brim (the
  // settings and the level caches must still fit).
  static constexpr std::uintmax_t reserve_bytes = std::uintmax_t{16} << 20;

  static constexpr const char* not_enough_space = "not enough space";
  static constexpr const char* cannot_write = "cannot write the converted file";

  // The converter's own folder in the private data folder.
  static std::filesystem::path DefaultFolder();

  // Converted files go to `folder`, which belongs to the converter alone.
  explicit Converter(std::filesystem::path folder = DefaultFolder());
  // Cancels every job (their results fail) and joins the worker; removes a temporary folder.
  ~Converter();
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  // Empties the folder (files of an earlier run are nobody's now) and starts the worker. A folder
  // that cannot be made or emptied (a read-only data folder) gives way to a new temporary folder,
  // with a log line. Only the first call acts; a failure is logged and shown by IsLoaded.
  void Load();
  // Whether the converter works: loaded, and FFmpeg readied, which the first call after Load does
  // (so a run that never converts never loads FFmpeg).
  bool IsLoaded();
  // Where converted files go: the folder given, or the temporary folder that took its place.
  const std::filesystem::path& Folder() const { return folder; }

  // Queues the conversion of the file at `path` and returns its result at once; without a
  // successful Load the result has failed already.
  std::unique_ptr<ConvertResult> ConvertToWav(const std::string& path);

 private:
  void Work();
  static void Convert(ConvertJob& job);

  std::filesystem::path folder;
  bool temporaryFolder = false;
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
