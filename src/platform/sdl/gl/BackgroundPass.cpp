#include "platform/sdl/gl/BackgroundPass.h"

#include <epoxy/gl.h>

namespace Engine::Sdl {

// One triangle that covers the screen, made from the vertex index: no vertex buffer.
const char* const BackgroundPass::vertex_body = R"(
out float height;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  height = corner.y;
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const BackgroundPass::fragment_body = R"(
uniform vec4 bottomColor;
uniform vec4 topColor;
in float height;
out vec4 fragColor;
void main() {
  fragColor = mix(bottomColor, topColor, clamp(height, 0.0, 1.0));
}
)";

BackgroundPass::BackgroundPass(GlslDialect dialect)
    : program(dialect, vertex_body, fragment_body),
      bottomLocation(program.UniformLocation("bottomColor")),
      topLocation(program.UniformLocation("topColor")) {
  // Core profiles draw nothing without a bound vertex array, even one with no attributes.
  glGenVertexArrays(1, &vertexArray);
}

BackgroundPass::~BackgroundPass() { glDeleteVertexArrays(1, &vertexArray); }

void BackgroundPass::Draw(Color bottom, Color top) const {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  program.Use();
  glUniform4f(bottomLocation, bottom.r, bottom.g, bottom.b, bottom.a);
  glUniform4f(topLocation, top.r, top.g, top.b, top.a);
  glBindVertexArray(vertexArray);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
}

}  // namespace Engine::Sdl
