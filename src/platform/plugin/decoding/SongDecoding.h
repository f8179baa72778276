#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace Engine::Plugin {

// One song being decoded into the canonical samples (44,100 Hz, 16-bit, stereo, interleaved), as
// AudioDecoder hands them on (see there), with the bounds every decode keeps.
class SongDecoding {
 public:
  static constexpr int sample_rate = 44100;
  static constexpr int channel_count = 2;

  static constexpr int min_sample_rate = 8000;
  static constexpr int max_sample_rate = 384000;
  static constexpr int max_channels = 32;
  // Samples per channel in one decoded frame: codecs use a few thousand at most (FLAC 65,535).
  static constexpr int max_frame_samples = 1 << 20;
  // Bytes in one packet: a second of 32 channels of 32-bit audio at 384 kHz is under 50 MB; real
  // packets are far smaller.
  static constexpr int max_packet_bytes = 16 << 20;
  static constexpr double stall_seconds = 5.0;
  // No one buffer FFmpeg asks for may pass this, whatever a file's headers or tags claim: real songs
  // need a few megabytes at most (a cover picture), while a 40 kB ID3 frame may claim 1.2 GB.
  static constexpr std::size_t max_ffmpeg_allocation = 128u << 20;

  // ID3v2 tags at a song's head hold no audio: a decode hands FFmpeg the file from behind them; the
  // song's tags are read with them.
  enum class HeadTags { skipped, read };

  virtual ~SongDecoding() = default;

  virtual std::size_t Read(std::span<std::int16_t> samples) = 0;
  virtual std::int64_t DeliveredFrames() const = 0;
  virtual std::int64_t ExpectedFrames() const = 0;
  virtual std::string_view CodecName() const = 0;
  virtual std::string Tag(const std::string& name) const = 0;
};

}  // namespace Engine::Plugin
