#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/sdl/gl/Texture.h"

namespace Engine::Sdl {

// Textures of image files, each loaded once through SDL_image on first use and kept for the
// cache's life, plus a plain white one and a soft round dot made at start-up. Needs a current
// OpenGL context for its whole life.
class TextureCache {
 public:
  // Pixels across the generated dot.
  static constexpr int dot_size = 32;

  TextureCache();

  // The file's texture, or none when it cannot be loaded (logged once; not tried again).
  const Texture* Load(const std::filesystem::path& file);
  // A user-interface sprite by its path inside the asset folder. An empty path, or a sprite that
  // cannot be loaded, gives the white texture, so the image still shows as a rectangle of its colour.
  const Texture& Sprite(const std::string& assetPath);

  const Texture& White() const { return white; }
  // Opaque in the middle, fading to clear at the edge: what a particle looks like.
  const Texture& Dot() const { return dot; }
  // Textures made so far, the two generated ones included.
  int TexturesCreated() const { return created; }

 private:
  Texture white;
  Texture dot;
  std::map<std::string, std::optional<Texture>, std::less<>> files;
  int created = 2;
};

}  // namespace Engine::Sdl
