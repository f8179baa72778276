#pragma once

#include <string>
#include <string_view>

namespace Engine::Sdl {

// Which shading language the context speaks. The renderer's shaders are written once, in the
// common part of GLSL 3.30 and GLSL ES 3.00, and get this dialect's first lines at start-up.
enum class GlslDialect { Desktop330, Es300 };

// One linked vertex and fragment shader pair. Needs a current OpenGL context.
class ShaderProgram {
 public:
  // The lines put before every shader body: the version line, and on ES the default precision
  // the fragment stage lacks.
  static std::string Preamble(GlslDialect dialect);
  // The dialect of the current context.
  static GlslDialect CurrentDialect();

  // The fragment body of everything drawn as textured, coloured triangles (the scene's quads, the
  // user interface): the texture on unit 0 (uniform `image`) at `textureUv`, times `tint`.
  static const char* const textured_tint_fragment_body;

  // Compiles both bodies behind the dialect's preamble and links them; throws std::runtime_error
  // with the driver's log when either fails.
  ShaderProgram(GlslDialect dialect, std::string_view vertexBody, std::string_view fragmentBody);
  ~ShaderProgram();
  ShaderProgram(ShaderProgram&& other) noexcept;
  ShaderProgram& operator=(ShaderProgram&& other) noexcept;
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  void Use() const;
  // -1 when the program has no active uniform of that name.
  int UniformLocation(const char* name) const;

 private:
  unsigned id = 0;
};

}  // namespace Engine::Sdl
