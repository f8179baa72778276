// vexlo-marker-sprite FILE: draws the check scene's ball marker, a white ring around a clear
// centre with soft edges, and saves it as a PNG.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/FrameImage.h"
#include "platform/sdl/PngScreenCapture.h"

namespace {

constexpr int size = 64;
// Ring radii in pixels and the width of the soft edge on each side.
constexpr float inner_radius = 20.0f;
constexpr float outer_radius = 29.0f;
constexpr float edge = 1.5f;

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vexlo-marker-sprite FILE\n");
    return 1;
  }
  Engine::Sdl::FrameImage image;
  image.width = size;
  image.height = size;
  image.rgba.assign(static_cast<std::size_t>(size) * size * 4, 255);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      const float distance = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f);
      const float inside = std::clamp((distance - inner_radius) / edge + 0.5f, 0.0f, 1.0f);
      const float outside = std::clamp((outer_radius - distance) / edge + 0.5f, 0.0f, 1.0f);
      image.rgba[(static_cast<std::size_t>(y) * size + x) * 4 + 3] =
          static_cast<unsigned char>(std::lround(255.0f * std::min(inside, outside)));
    }
  }
  return Engine::Sdl::PngScreenCapture::WritePng(image, argv[1]) ? 0 : 1;
}
