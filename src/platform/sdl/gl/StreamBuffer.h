#pragma once

#include <cstddef>

namespace Engine::Sdl {

// A buffer object refilled every frame. Its storage only grows (to the next power of two that
// fits), so a steady frame reuses it and makes nothing new. Needs a current OpenGL context.
class StreamBuffer {
 public:
  // target: GL_ARRAY_BUFFER or GL_ELEMENT_ARRAY_BUFFER.
  explicit StreamBuffer(unsigned target);
  ~StreamBuffer();
  StreamBuffer(const StreamBuffer&) = delete;
  StreamBuffer& operator=(const StreamBuffer&) = delete;

  // Binds the buffer and puts bytes at its start, making room first when they do not fit.
  void Upload(const void* data, std::size_t bytes);
  void Bind() const;
  // Times storage was made for it.
  int Allocations() const { return allocations; }

 private:
  unsigned target;
  unsigned id = 0;
  std::size_t capacity = 0;
  int allocations = 0;
};

}  // namespace Engine::Sdl
