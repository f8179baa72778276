/*
 * Forwards the decoder module interface to FfmpegDecoding and exports, with C linkage, the
 * function that hands out the single instance.
 */
#include "platform/plugin/ffmpeg/FfmpegModule.h"

#include "platform/plugin/ffmpeg/FfmpegDecoding.h"

namespace Engine::Plugin {

bool FfmpegModule::Prepare() const { return FfmpegDecoding::Prepare(); }

std::unique_ptr<SongDecoding> FfmpegModule::Open(const std::string& path, std::int64_t maxFrames,
                                                 SongDecoding::HeadTags headTags) const {
  return std::make_unique<FfmpegDecoding>(path, maxFrames, headTags);
}

}  // namespace Engine::Plugin

// What the loader looks the module's instance up by.
extern "C" const Engine::Plugin::DecoderModule* vexlo_decoder_module() {
  // Built on the first call and owned here, so the caller must not delete it.
  static const Engine::Plugin::FfmpegModule instance;
  return &instance;
}
