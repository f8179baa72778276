/*
 * Builds a linked GL program from two shader bodies that carry no version line, putting the lines
 * for the chosen dialect in front of each. Compile or link failures become exceptions holding the
 * driver's log, and the GL objects made up to then are deleted first. A finished object owns its
 * program id, with 0 meaning that it owns none.
 */
#include "platform/sdl/gl/ShaderProgram.h"

#include <epoxy/gl.h>

#include <stdexcept>
#include <utility>

namespace Engine::Sdl {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // GL's length includes the terminating null and is 0 when there is no log, so the string has at
  // least one character.
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  // Going through c_str() cuts the string at the first null, dropping the terminator and unused
  // space.
  return log.c_str();
}

GLuint Compile(GLenum stage, const std::string& source) {
  const GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log is read before the shader is deleted, as it goes with it.
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    throw std::runtime_error(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                             " shader does not compile: " + log);
  }
  return shader;
}

}  // namespace

const char* const ShaderProgram::textured_tint_fragment_body = R"(
uniform sampler2D image;
in vec2 textureUv;
in vec4 tint;
out vec4 fragColor;
void main() {
  fragColor = texture(image, textureUv) * tint;
}
)";

std::string ShaderProgram::Preamble(GlslDialect dialect) {
  return dialect == GlslDialect::Desktop330 ? "#version 330 core\n" : "#version 300 es\nprecision highp float;\n";
}

GlslDialect ShaderProgram::CurrentDialect() {
  return epoxy_is_desktop_gl() ? GlslDialect::Desktop330 : GlslDialect::Es300;
}

ShaderProgram::ShaderProgram(GlslDialect dialect, std::string_view vertexBody, std::string_view fragmentBody) {
  const std::string preamble = Preamble(dialect);
  const GLuint vertex = Compile(GL_VERTEX_SHADER, preamble + std::string(vertexBody));
  GLuint fragment = 0;
  try {
    fragment = Compile(GL_FRAGMENT_SHADER, preamble + std::string(fragmentBody));
  } catch (...) {
    // The vertex shader is a bare id that nothing else would free when the fragment stage throws.
    glDeleteShader(vertex);
    throw;
  }
  id = glCreateProgram();
  glAttachShader(id, vertex);
  glAttachShader(id, fragment);
  glLinkProgram(id);
  // GL only marks attached shaders for deletion; they last until the program itself is deleted.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(id, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    const std::string log = InfoLog(id, true);
    // The destructor does not run for an object whose constructor throws, so the program is
    // deleted here.
    glDeleteProgram(id);
    id = 0;
    throw std::runtime_error("shader program does not link: " + log);
  }
}

ShaderProgram::~ShaderProgram() {
  if (id != 0) glDeleteProgram(id);
}

ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : id(std::exchange(other.id, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
  // The previous program passes to `other` and is deleted when that is destroyed; assigning an
  // object to itself changes nothing.
  std::swap(id, other.id);
  return *this;
}

void ShaderProgram::Use() const { glUseProgram(id); }

int ShaderProgram::UniformLocation(const char* name) const { return glGetUniformLocation(id, name); }

}  // namespace Engine::Sdl
