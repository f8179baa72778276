/*
 * Declares the decoder module backed by FFmpeg; it keeps no state of its own, and each decoding it
 * opens belongs to the caller.
 */
#pragma once

#include "platform/plugin/decoding/DecoderModule.h"
#include "platform/plugin/decoding/SongDecoding.h"

namespace Engine::Plugin {

// The module's one instance, exported under DecoderModule::instance_symbol.
class FfmpegModule : public DecoderModule {
 public:
  bool Prepare() const override;
  std::unique_ptr<SongDecoding> Open(const std::string& path, std::int64_t maxFrames,
                                     SongDecoding::HeadTags headTags) const override;
};

}  // namespace Engine::Plugin
