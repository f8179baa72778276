#pragma once

#include <filesystem>
#include <vector>

#include "platform/core/io/ScreenCapture.h"
#include "platform/sdl/FrameImage.h"

namespace Engine::Sdl {

class Renderer;

// Screenshots through SDL_image. The runtime asks during its frame, before that frame is drawn,
// so requests wait until WritePending, which the loop calls once the frame has been drawn.
class PngScreenCapture : public ScreenCapture {
 public:
  explicit PngScreenCapture(const Renderer& renderer) : renderer(renderer) {}

  void CaptureToPng(const std::filesystem::path& file) override;
  bool HasPending() const { return !pending.empty(); }
  // Writes every waiting request from the renderer's last frame; a file that cannot be written
  // is logged.
  void WritePending();

  // False, with a log line, when the file cannot be written.
  static bool WritePng(const FrameImage& image, const std::filesystem::path& file);

 private:
  const Renderer& renderer;
  std::vector<std::filesystem::path> pending;
};

}  // namespace Engine::Sdl
