// vexlo-game-icon SIZE FILE: draws the game's desktop icon, SIZE pixels square, as a PNG.
#include <charconv>
#include <cstdio>
#include <cstring>

#include "GameIcon.h"
#include "platform/sdl/PngScreenCapture.h"

namespace {

// Large enough for any icon theme's biggest raster size.
constexpr int largest_size = 1024;

}  // namespace

int main(int argc, char** argv) {
  int size = 0;
  if (argc == 3) {
    const char* end = argv[1] + std::strlen(argv[1]);
    const auto [stop, error] = std::from_chars(argv[1], end, size);
    if (error != std::errc() || stop != end || size < 1 || size > largest_size) size = 0;
  }
  if (size == 0) {
    std::fprintf(stderr, "usage: vexlo-game-icon SIZE FILE (SIZE from 1 to %d)\n", largest_size);
    return 1;
  }
  return Engine::Sdl::PngScreenCapture::WritePng(VexloTools::DrawGameIcon(size), argv[2]) ? 0 : 1;
}
