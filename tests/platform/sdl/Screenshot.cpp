/*
 * Loads an image file into one RGBA byte layout, so tests read pixels alike whatever format the
 * file has. A failed load or conversion leaves the image null: size queries then give 0 or false,
 * and must be checked before At or ExpectPixel, which dereference it.
 */
#include "Screenshot.h"

#include <SDL.h>
#include <SDL_image.h>

namespace VexloTest {

Screenshot::Screenshot(const std::string& file) {
  if (SDL_Surface* loaded = IMG_Load(file.c_str())) {
    image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
  }
}

Screenshot::~Screenshot() { SDL_FreeSurface(image); }

bool Screenshot::IsWindowSized() const { return IsSized(width, height); }

bool Screenshot::IsSized(int w, int h) const { return image && image->w == w && image->h == h; }

int Screenshot::Width() const { return image ? image->w : 0; }

int Screenshot::Height() const { return image ? image->h : 0; }

const std::uint8_t* Screenshot::At(int x, int y) const {
  // Surface rows run from the top, so y = 0 in a 720-row image reads row 719.
  return static_cast<const std::uint8_t*>(image->pixels) + (image->h - 1 - y) * image->pitch + x * 4;
}

void Screenshot::ExpectPixel(int x, int y, Engine::Color expected, int tolerance) const {
  SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
  const std::uint8_t* pixel = At(x, y);
  EXPECT_NEAR(pixel[0], expected.r * 255, tolerance);
  EXPECT_NEAR(pixel[1], expected.g * 255, tolerance);
  EXPECT_NEAR(pixel[2], expected.b * 255, tolerance);
}

}  // namespace VexloTest
