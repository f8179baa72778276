#include "TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <memory>

#include "platform/core/DataFolders.h"
#include "platform/core/Log.h"

namespace Engine::Sdl {

TextureCache::TextureCache() : white(Texture::White()) {}

const Texture& TextureCache::Sprite(const std::string& assetPath) {
  if (assetPath.empty()) return white;
  auto found = sprites.find(assetPath);
  if (found == sprites.end()) {
    const std::string file = (DataFolders::Assets() / assetPath).string();
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> surface(IMG_Load(file.c_str()), SDL_FreeSurface);
    if (!surface) Log::Warning("cannot load the sprite " + file + ": " + IMG_GetError());
    found = sprites.emplace(assetPath, surface ? Texture(*surface) : Texture::White()).first;
    ++created;
  }
  return found->second;
}

}  // namespace Engine::Sdl
