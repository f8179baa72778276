#pragma once

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/MusicStream.h"

namespace Engine::Plugin {

class AudioDecoder;

// A song decoded by FFmpeg on a thread of its own while it plays: the decoder fills a buffer of two
// seconds ahead of the music player, which takes from it on the sound device's thread. Memory is
// the same whatever the song's length, and nothing is decoded on the thread that starts it. A seek
// decodes the song again from its start on the thread and hands out from the very frame asked
// for, so the song as heard stays the song the level was analysed from. A decode failure is
// logged, and the song ends where it failed.
class SongStream : public MusicStream {
 public:
  // Frames kept ready ahead of the player.
  static constexpr std::int64_t buffered_frames = 2 * 44100;

  // `opened` is the song's decoder, at its start; it moves to the stream's thread, which starts
  // decoding at once. A seek opens the file at `path` again, with the same length limit.
  SongStream(std::string path, std::int64_t maxFrames, std::unique_ptr<AudioDecoder> opened);
  // Stops and joins the thread.
  ~SongStream() override;
  SongStream(const SongStream&) = delete;
  SongStream& operator=(const SongStream&) = delete;

  int Rate() const override;
  int Channels() const override;
  // The container's length until the song has been decoded to its end, then the frames it gave.
  std::int64_t LengthFrames() const override;
  // Takes the stream's lock only while it copies; never waits for the decoder.
  std::size_t Read(std::span<std::int16_t> samples) override;
  bool Ended() const override;
  void Seek(std::int64_t frame) override;

 private:
  void Work(std::unique_ptr<AudioDecoder> decoder);
  // Decodes from the song's start up to `frame`, keeping what lies beyond it in `block`; the
  // decoder then stands at the frame (or the end).
  std::unique_ptr<AudioDecoder> OpenAt(std::int64_t frame, std::vector<std::int16_t>& block, std::size_t& kept);

  const std::string path;
  const std::int64_t maxFrames;

  mutable std::mutex mutex;
  std::condition_variable wake;
  std::vector<std::int16_t> ring;
  std::size_t head = 0;   // the next sample to read
  std::size_t count = 0;  // samples ready from head on
  std::int64_t readFrame = 0;
  std::int64_t seekTo = -1;  // a seek the thread has yet to make
  std::uint64_t generation = 0;
  bool decodedAll = false;
  std::int64_t length = -1;
  bool stopping = false;
  std::thread worker;
};

}  // namespace Engine::Plugin
