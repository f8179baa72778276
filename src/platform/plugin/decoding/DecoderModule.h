#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/plugin/decoding/SongDecoding.h"

namespace Engine::Plugin {

// What the decoder's module offers: FFmpeg's libraries and the code over them, in a shared module
// of their own that the plugin loads when it first needs them (see DecoderLoader). The module
// exports its one instance under instance_symbol.
class DecoderModule {
 public:
  static constexpr const char* instance_symbol = "vexlo_decoder_module";

  virtual ~DecoderModule() = default;

  // See AudioDecoder.
  virtual bool Prepare() const = 0;
  virtual std::unique_ptr<SongDecoding> Open(const std::string& path, std::int64_t maxFrames,
                                             SongDecoding::HeadTags headTags) const = 0;
};

}  // namespace Engine::Plugin
