#pragma once

struct SDL_Surface;

namespace Engine::Sdl {

// An RGBA OpenGL texture made from an SDL surface of any pixel format, sampled linearly (with
// mipmaps when asked, for images drawn smaller than they are) and clamped at the edges. Row 0 of the texture is the
// surface's top row, so a sampler flips v to draw it upright. Needs a current OpenGL context for its whole life.
class Texture {
 public:
  // Throws std::runtime_error when the surface cannot be converted.
  explicit Texture(SDL_Surface& surface, bool mipmaps = false);
  // One opaque white pixel: what a coloured rectangle without a sprite samples.
  static Texture White();
  ~Texture();
  Texture(Texture&& other) noexcept;
  Texture& operator=(Texture&& other) noexcept;
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  unsigned Id() const { return id; }
  int Width() const { return width; }
  int Height() const { return height; }

 private:
  Texture(const void* rgba, int width, int height, int rowPixels, bool mipmaps);

  unsigned id = 0;
  int width = 0;
  int height = 0;
};

}  // namespace Engine::Sdl
