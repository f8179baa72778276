#pragma once

#include <filesystem>

namespace Engine {

// Saves what is on screen as a PNG file, after the frame is drawn.
class ScreenCapture {
 public:
  virtual ~ScreenCapture() = default;
  virtual void CaptureToPng(const std::filesystem::path& file) = 0;
};

}  // namespace Engine
