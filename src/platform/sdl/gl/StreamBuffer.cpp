/*
 * Manages one OpenGL buffer object, replacing its storage only when an upload exceeds the
 * capacity.
 */
#include "platform/sdl/gl/StreamBuffer.h"

#include <epoxy/gl.h>

#include <bit>

namespace Engine::Sdl {

StreamBuffer::StreamBuffer(unsigned target) : target(target) { glGenBuffers(1, &id); }

StreamBuffer::~StreamBuffer() { glDeleteBuffers(1, &id); }

void StreamBuffer::Bind() const { glBindBuffer(target, id); }

void StreamBuffer::Upload(const void* data, std::size_t bytes) {
  Bind();
  if (bytes == 0) return;
  if (bytes > capacity) {
    // An upload of 100 bytes reserves 128, so a later one of 120 only rewrites the contents.
    capacity = std::bit_ceil(bytes);
    glBufferData(target, static_cast<GLsizeiptr>(capacity), nullptr, GL_DYNAMIC_DRAW);
    ++allocations;
  }
  glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace Engine::Sdl
