/*
 * Uploads 8-bit RGBA pixels into OpenGL textures and owns the resulting handle. Surfaces and the
 * single white pixel both end in the constructor that takes raw pixels, and a move hands the
 * handle on, leaving id 0 so that the source deletes nothing.
 */
#include "platform/sdl/Texture.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace Engine::Sdl {

Texture::Texture(SDL_Surface& surface, bool mipmaps) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) throw std::runtime_error(std::string("cannot convert a surface into a texture: ") + SDL_GetError());
  // Surface rows may be padded past their pixels (SDL_ttf's are), so the pitch gives the row length.
  *this = Texture(rgba->pixels, rgba->w, rgba->h, rgba->pitch / 4, mipmaps);
  // The upload has copied the pixels by the time it returns, so the converted surface can go.
  SDL_FreeSurface(rgba);
}

Texture Texture::White() {
  const std::uint32_t white = 0xFFFFFFFFu;
  return Texture(&white, 1, 1, 1, false);
}

Texture::Texture(const void* rgba, int width, int height, int rowPixels, bool mipmaps) : width(width), height(height) {
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // The mipmap filter needs the chain generated below; without it the texture would be incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  // Counted in pixels, not bytes: a pitch of 32 bytes gives 8, even if the image is 5 wide. This
  // is context state, so it returns to 0 below, or later uploads would step through their rows
  // wrongly.
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  if (mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
  glBindTexture(GL_TEXTURE_2D, 0);
}

Texture::~Texture() {
  if (id) glDeleteTextures(1, &id);
}

Texture::Texture(Texture&& other) noexcept
    : id(std::exchange(other.id, 0u)), width(other.width), height(other.height) {}

Texture& Texture::operator=(Texture&& other) noexcept {
  // Moving onto itself would otherwise delete the texture it is meant to keep.
  if (this != &other) {
    if (id) glDeleteTextures(1, &id);
    id = std::exchange(other.id, 0u);
    width = other.width;
    height = other.height;
  }
  return *this;
}

}  // namespace Engine::Sdl
