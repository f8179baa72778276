#pragma once

#include <cstdint>
#include <vector>

namespace Engine::Sdl {

// A drawn frame read back from the renderer: 8-bit RGBA, rows from the top of the screen.
struct FrameImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

}  // namespace Engine::Sdl
