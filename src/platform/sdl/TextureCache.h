#pragma once

#include <map>
#include <string>

#include "Texture.h"

namespace Engine::Sdl {

// The user interface's sprite textures, each loaded once through SDL_image from the asset folder
// and kept for the cache's life. An empty name, or a sprite that cannot be loaded (logged once),
// gives the white texture, so the image still shows as a rectangle of its colour. Needs a
// current OpenGL context for its whole life.
class TextureCache {
 public:
  TextureCache();

  // The sprite named by its path inside the asset folder.
  const Texture& Sprite(const std::string& assetPath);
  const Texture& White() const { return white; }
  // Textures made so far, the white one included.
  int TexturesCreated() const { return created; }

 private:
  Texture white;
  // A sprite that failed to load keeps a white texture of its own, so it is tried once.
  std::map<std::string, Texture, std::less<>> sprites;
  int created = 1;
};

}  // namespace Engine::Sdl
