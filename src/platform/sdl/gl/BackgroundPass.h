#pragma once

#include "platform/core/math/Color.h"
#include "platform/sdl/gl/ShaderProgram.h"

namespace Engine::Sdl {

// The full-screen vertical gradient drawn first in every frame, from the bottom colour to the top
// colour. Needs a current OpenGL context.
class BackgroundPass {
 public:
  explicit BackgroundPass(GlslDialect dialect);
  ~BackgroundPass();
  BackgroundPass(const BackgroundPass&) = delete;
  BackgroundPass& operator=(const BackgroundPass&) = delete;

  // Into the bound target, over the whole viewport; depth is neither tested nor written.
  void Draw(Color bottom, Color top) const;

  // The shader bodies, without their version lines.
  static const char* const vertex_body;
  static const char* const fragment_body;

 private:
  ShaderProgram program;
  int bottomLocation;
  int topLocation;
  unsigned vertexArray = 0;
};

}  // namespace Engine::Sdl
