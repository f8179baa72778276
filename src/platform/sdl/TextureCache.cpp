/*
 * Turns image files into mipmapped textures on demand and remembers the outcome per path, failures
 * included. The constructor draws two textures itself, and these and the loaded images share one
 * upload routine, which also keeps the count. The destructor deletes the handles, so the context
 * must still be current then.
 */
#include "TextureCache.h"

#include <SDL_image.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/core/Log.h"

namespace Engine::Sdl {

TextureCache::TextureCache() {
  const std::array<std::uint8_t, 4> opaqueWhite{255, 255, 255, 255};
  white = Make(1, 1, opaqueWhite.data(), 1);
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(dot_size) * dot_size * 4, 255);
  for (int y = 0; y < dot_size; ++y) {
    for (int x = 0; x < dot_size; ++x) {
      // Pixel centres mapped to -1..1: of 32 pixels, x = 0 gives -0.96875 and x = 15 gives
      // -0.03125.
      const float dx = (x + 0.5f) / dot_size * 2.0f - 1.0f, dy = (y + 0.5f) / dot_size * 2.0f - 1.0f;
      const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      // Alpha is full out to half the radius, then falls to 0 at the rim: distance 0.75 gives fade
      // 0.25 and alpha 128. Red, green and blue stay 255, so filtering never mixes in a dark edge.
      pixels[(static_cast<std::size_t>(y) * dot_size + x) * 4 + 3] =
          static_cast<std::uint8_t>(std::lround(255.0f * std::min(1.0f, fade * 2.0f)));
    }
  }
  dot = Make(dot_size, dot_size, pixels.data(), dot_size);
}

TextureCache::~TextureCache() {
  glDeleteTextures(1, &white);
  glDeleteTextures(1, &dot);
  for (auto& [file, texture] : loaded) {
    if (texture.id != 0) glDeleteTextures(1, &texture.id);
  }
}

// Leaves no texture bound on the active unit, whatever was bound before.
unsigned TextureCache::Make(int width, int height, const void* rgba, int rowPixels) {
  GLuint id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, rowPixels);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindTexture(GL_TEXTURE_2D, 0);
  ++created;
  return id;
}

const TextureCache::Texture& TextureCache::Get(const std::filesystem::path& file) {
  // The empty entry goes in before loading, so a failed file is found here next time and neither
  // retried nor logged again. The key is the path's text: two spellings of one file load twice.
  // References handed out survive later insertions, since the map never moves its elements.
  const auto [entry, added] = loaded.try_emplace(file.string());
  if (!added) return entry->second;
  SDL_Surface* image = IMG_Load(file.c_str());
  SDL_Surface* rgba = image ? SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
  if (image) SDL_FreeSurface(image);
  // Reached by a failed load and by a failed conversion alike; SDL_image shares SDL's error text,
  // so the message fits both.
  if (!rgba) {
    Log::Warning("sprite image " + file.string() + " does not load: " + IMG_GetError());
    return entry->second;
  }
  entry->second = {Make(rgba->w, rgba->h, rgba->pixels, rgba->pitch / 4), rgba->w, rgba->h};
  SDL_FreeSurface(rgba);
  return entry->second;
}

}  // namespace Engine::Sdl
