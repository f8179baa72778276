#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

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
  // The same by its path inside the asset folder. The path is resolved once per name, so asking
  // again, frame after frame, costs a lookup and no allocation.
  const Texture* Asset(std::string_view assetPath);
  // A user-interface sprite by its path inside the asset folder. An empty path, or a sprite that
  // cannot be loaded, gives the white texture, so the image still shows as a rectangle of its colour.
  const Texture& Sprite(std::string_view assetPath);

  const Texture& White() const { return white; }
  // Opaque in the middle, fading to clear at the edge: what a particle looks like.
  const Texture& Dot() const { return dot; }
  // Textures made so far, the two generated ones included.
  int TexturesCreated() const { return created; }

 private:
  Texture white;
  Texture dot;
  std::map<std::string, std::optional<Texture>, std::less<>> files;
  // By asset path: the texture of `files` it names, or null.
  std::map<std::string, const Texture*, std::less<>> assets;
  int created = 2;
};

}  // namespace Engine::Sdl
