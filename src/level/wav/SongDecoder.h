#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace Pelk::Vexlo {

// A song decoded by the platform into the canonical samples the lobby's converter writes:
// 44,100 Hz, 16-bit, stereo, interleaved.
class SongDecoder {
 public:
  static constexpr int sample_rate = 44100;
  static constexpr int channel_count = 2;

  virtual ~SongDecoder() = default;

  // Fills `samples` with the next whole frames and returns how many; 0 once the song has ended.
  // A song that cannot be decoded throws an exception whose message says why.
  virtual std::size_t Read(std::span<std::int16_t> samples) = 0;
};

}  // namespace Pelk::Vexlo
