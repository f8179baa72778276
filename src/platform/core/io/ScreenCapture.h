#pragma once

#include <filesystem>

namespace Engine {

// Saves what is on screen as a PNG file: asked during a frame, that frame once it is drawn;
// asked between frames, the last frame drawn, at once. The capture keeps the requests that wait.
class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  virtual void CaptureToPng(const std::filesystem::path& file) = 0;
};

}  // namespace Engine
