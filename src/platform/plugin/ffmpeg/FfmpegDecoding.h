#pragma once

#include <memory>
#include <string>

#include "platform/plugin/decoding/SongDecoding.h"

namespace Engine::Plugin {

// FFmpeg's decode of one song, the work behind AudioDecoder (see there): the file opened by the
// decoder and handed to FFmpeg as bytes only, resampled to the canonical samples.
class FfmpegDecoding : public SongDecoding {
 public:
  static bool Prepare();

  FfmpegDecoding(const std::string& path, std::int64_t maxFrames, HeadTags headTags);
  ~FfmpegDecoding() override;
  FfmpegDecoding(const FfmpegDecoding&) = delete;
  FfmpegDecoding& operator=(const FfmpegDecoding&) = delete;

  std::size_t Read(std::span<std::int16_t> samples) override;
  std::int64_t DeliveredFrames() const override;
  std::int64_t ExpectedFrames() const override;
  std::string_view CodecName() const override;
  std::string Tag(const std::string& name) const override;

 private:
  struct State;
  std::unique_ptr<State> state;
};

}  // namespace Engine::Plugin
