#pragma once

#include <filesystem>
#include <string>
#include <unordered_map>

namespace Engine::Sdl {

// Textures of image files, each loaded once (through SDL_image) on first use and kept, plus a
// plain white one and a soft round dot made at start-up. Needs a current OpenGL context.
class TextureCache {
 public:
  struct Texture {
    unsigned id = 0;  // 0: the file could not be loaded
    int width = 0;
    int height = 0;
  };

  // Pixels across the generated dot.
  static constexpr int dot_size = 32;

  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The file's texture; a file that fails to load is reported once in the log and stays empty.
  const Texture& Get(const std::filesystem::path& file);
  unsigned White() const { return white; }
  // Opaque in the middle, fading to clear at the edge: what a particle looks like.
  unsigned Dot() const { return dot; }
  // Textures made so far, the two generated ones included.
  int Created() const { return created; }

 private:
  unsigned Make(int width, int height, const void* rgba, int rowPixels);

  std::unordered_map<std::string, Texture> loaded;
  unsigned white = 0;
  unsigned dot = 0;
  int created = 0;
};

}  // namespace Engine::Sdl
