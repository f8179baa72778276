/*
 * Serves textures through two maps: one owns the texture of each file path, the other remembers
 * which of them an asset path led to. Sprite goes through Asset, which calls Load on its first
 * miss. Failures are stored as well, so neither map repeats the work.
 */
#include "platform/sdl/gl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <stdexcept>

#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"

namespace Engine::Sdl {
namespace {

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Texture MakeDot() {
  const Surface surface(
      SDL_CreateRGBSurfaceWithFormat(0, TextureCache::dot_size, TextureCache::dot_size, 32, SDL_PIXELFORMAT_RGBA32),
      SDL_FreeSurface);
  if (!surface) throw std::runtime_error(std::string("cannot make the particle texture: ") + SDL_GetError());
  constexpr int size = TextureCache::dot_size;
  for (int y = 0; y < size; ++y) {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + static_cast<std::size_t>(y) * surface->pitch;
    for (int x = 0; x < size; ++x) {
      // Distances are taken at pixel centres, so the dot is symmetrical: column 0 gives -0.96875
      // and column 31 gives 0.96875.
      const float dx = (x + 0.5f) / size * 2.0f - 1.0f;
      const float dy = (y + 0.5f) / size * 2.0f - 1.0f;
      const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      std::uint8_t* pixel = row + static_cast<std::size_t>(x) * 4;
      pixel[0] = pixel[1] = pixel[2] = 255;
      // Doubling the fade keeps the inner half of the radius opaque; at distance 0.75 the fade is
      // 0.25 and the alpha 128.
      pixel[3] = static_cast<std::uint8_t>(std::lround(255.0f * std::min(1.0f, fade * 2.0f)));
    }
  }
  return Texture(*surface, true);
}

}  // namespace

TextureCache::TextureCache() : white(Texture::White()), dot(MakeDot()) {}

const Texture* TextureCache::Load(const std::filesystem::path& file) {
  auto found = files.find(file.string());
  if (found == files.end()) {
    const Surface surface(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!surface) Log::Warning("cannot load the image " + file.string() + ": " + IMG_GetError());
    found = files.emplace(file.string(), surface ? std::optional<Texture>(std::in_place, *surface, true) : std::nullopt)
                .first;
    if (found->second) ++created;
  }
  return found->second ? &*found->second : nullptr;
}

const Texture* TextureCache::Asset(std::string_view assetPath) {
  auto found = assets.find(assetPath);
  // The stored pointer stays valid because map nodes do not move and nothing erases from `files`.
  if (found == assets.end()) found = assets.emplace(assetPath, Load(DataFolders::Assets() / assetPath)).first;
  return found->second;
}

const Texture& TextureCache::Sprite(std::string_view assetPath) {
  if (assetPath.empty()) return white;
  const Texture* loaded = Asset(assetPath);
  return loaded ? *loaded : white;
}

}  // namespace Engine::Sdl
