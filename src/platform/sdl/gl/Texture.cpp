#include "platform/sdl/gl/Texture.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Engine::Sdl {
namespace {

// Levels 1 and on of the bound texture, each texel the mean of 2 x 2 texels of the level above (an
// odd last row or column is dropped), as glGenerateMipmap's box filter makes them. Made here: the
// software rasteriser compiles a blit program for glGenerateMipmap, which cost the game's cold start
// tens of milliseconds.
void UploadSmallerLevels(const void* rgba, int width, int height, int rowPixels) {
  std::vector<std::uint8_t> level(static_cast<std::size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    std::memcpy(level.data() + static_cast<std::size_t>(y) * width * 4,
                static_cast<const std::uint8_t*>(rgba) + static_cast<std::size_t>(y) * rowPixels * 4,
                static_cast<std::size_t>(width) * 4);
  std::vector<std::uint8_t> smaller;
  for (int index = 1; width > 1 || height > 1; ++index) {
    const int w = std::max(1, width / 2), h = std::max(1, height / 2);
    smaller.assign(static_cast<std::size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y) {
      const int y0 = std::min(2 * y, height - 1), y1 = std::min(2 * y + 1, height - 1);
      for (int x = 0; x < w; ++x) {
        const int x0 = std::min(2 * x, width - 1), x1 = std::min(2 * x + 1, width - 1);
        for (int c = 0; c < 4; ++c) {
          const auto at = [&](int tx, int ty) { return level[(static_cast<std::size_t>(ty) * width + tx) * 4 + c]; };
          const int sum = at(x0, y0) + at(x1, y0) + at(x0, y1) + at(x1, y1);
          smaller[(static_cast<std::size_t>(y) * w + x) * 4 + c] = static_cast<std::uint8_t>((sum + 2) / 4);
        }
      }
    }
    glTexImage2D(GL_TEXTURE_2D, index, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, smaller.data());
    level.swap(smaller);
    width = w;
    height = h;
  }
}

}  // namespace

Texture::Texture(SDL_Surface& surface, bool mipmaps) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) throw std::runtime_error(std::string("cannot convert a surface into a texture: ") + SDL_GetError());
  // Surface rows may be padded past their pixels (SDL_ttf's are), so the pitch gives the row length.
  *this = Texture(rgba->pixels, rgba->w, rgba->h, rgba->pitch / 4, mipmaps);
  SDL_FreeSurface(rgba);
}

Texture Texture::White() {
  const std::uint32_t white = 0xFFFFFFFFu;
  return Texture(&white, 1, 1, 1, false);
}

Texture::Texture(const void* rgba, int width, int height, int rowPixels, bool mipmaps) : width(width), height(height) {
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (mipmaps) UploadSmallerLevels(rgba, width, height, rowPixels);
  glBindTexture(GL_TEXTURE_2D, 0);
}

Texture::~Texture() {
  if (id) glDeleteTextures(1, &id);
}

Texture::Texture(Texture&& other) noexcept
    : id(std::exchange(other.id, 0u)), width(other.width), height(other.height) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  if (this != &other) {
    if (id) glDeleteTextures(1, &id);
    id = std::exchange(other.id, 0u);
    width = other.width;
    height = other.height;
  }
  return *this;
}

}  // namespace Engine::Sdl
