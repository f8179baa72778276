#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Engine {

// Music made while it plays: 16-bit samples, interleaved, handed out in order from a bounded
// buffer that something else keeps filling, so a song of any length plays in the same memory and
// nothing is decoded where the music is started. A backend plays it through AudioBackend's
// LoadMusicStream.
class MusicStream {
 public:
  virtual ~MusicStream() = default;

  virtual int Rate() const = 0;
  virtual int Channels() const = 0;
  // The song's length in frames, or -1 while unknown.
  virtual std::int64_t LengthFrames() const = 0;

  // Copies the next samples that are ready, whole frames only, and returns how many samples; fewer
  // than asked (0 too) while the buffer is behind. Called on the sound device's thread: it neither
  // waits nor allocates.
  virtual std::size_t Read(std::span<std::int16_t> samples) = 0;
  // Every frame of the song has been read.
  virtual bool Ended() const = 0;
  // The next Read gives the song from `frame` on (past the end: nothing, and Ended). Not from the
  // device's thread.
  virtual void Seek(std::int64_t frame) = 0;
};

}  // namespace Engine
