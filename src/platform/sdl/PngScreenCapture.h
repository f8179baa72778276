#pragma once

#include <filesystem>
#include <vector>

#include "platform/core/io/ScreenCapture.h"
#include "platform/sdl/gl/FrameImage.h"

namespace Engine::Sdl {

class Renderer;

// Screenshots through SDL_image. The loop opens each frame with BeginFrame before the runtime's
// step and closes it with WritePending once the frame has been drawn: requests in between wait
// for that frame, requests outside write the renderer's last frame at once.
class PngScreenCapture : public ScreenCapture {
 public:
  explicit PngScreenCapture(const Renderer& renderer) : renderer(renderer) {}

  void CaptureToPng(const std::filesystem::path& file) override;
  void BeginFrame() { inFrame = true; }
  bool HasPending() const { return !pending.empty(); }
  // Ends the frame: writes every waiting request from the renderer's last frame; a file that
  // cannot be written is logged.
  void WritePending();
  // Whether any screenshot asked for could not be written.
  bool AnyFailed() const { return failed; }

  // False, with a log line, when the file cannot be written.
  static bool WritePng(const FrameImage& image, const std::filesystem::path& file);

 private:
  const Renderer& renderer;
  std::vector<std::filesystem::path> pending;
  bool inFrame = false;
  bool failed = false;
};

}  // namespace Engine::Sdl
