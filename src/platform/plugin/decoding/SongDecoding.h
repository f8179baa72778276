#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine::Plugin {

// One song being decoded into the canonical samples (44,100 Hz, 16-bit, stereo, interleaved), as
// AudioDecoder hands them on (see there).
class SongDecoding {
 public:
  static constexpr int sample_rate = 44100;
  static constexpr int channel_count = 2;

  virtual ~SongDecoding() = default;

  virtual std::size_t Read(std::span<std::int16_t> samples) = 0;
  virtual std::int64_t DeliveredFrames() const = 0;
  virtual std::int64_t ExpectedFrames() const = 0;
  virtual std::string_view CodecName() const = 0;
  virtual std::string Tag(const std::string& name) const = 0;
};

}  // namespace Engine::Plugin
