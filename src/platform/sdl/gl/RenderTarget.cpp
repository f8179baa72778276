/*
 * Wraps an offscreen framebuffer whose colour and depth live in renderbuffers, multisampled or
 * plain. A frame is drawn after Bind, copied by ResolveInto into a plain target, and from there
 * shown with PresentToWindow or fetched with Read. The copies and the read leave framebuffer 0
 * bound for reading, and the copies for drawing too, so drawing offscreen again needs another
 * Bind.
 */
#include "platform/sdl/gl/RenderTarget.h"

#include <epoxy/gl.h>

#include <cstring>
#include <stdexcept>
#include <string>

namespace Engine::Sdl {

namespace {

// Works on the renderbuffer bound at the moment, so the caller binds first.
void Storage(GLenum format, int samples, int width, int height) {
  if (samples > 0) {
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
  } else {
    glRenderbufferStorage(GL_RENDERBUFFER, format, width, height);
  }
}

}  // namespace

RenderTarget::RenderTarget(int width, int height, int samples) : width(width), height(height), samples(samples) {
  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glGenRenderbuffers(1, &colour);
  glBindRenderbuffer(GL_RENDERBUFFER, colour);
  Storage(GL_RGBA8, samples, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
  glGenRenderbuffers(1, &depth);
  glBindRenderbuffer(GL_RENDERBUFFER, depth);
  // Takes the same sample count as the colour buffer; a framebuffer with differing counts is
  // incomplete.
  Storage(GL_DEPTH24_STENCIL8, samples, width, height);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth);
  const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  // The destructor does not run for an object whose constructor throws, so the three handles are
  // released here.
  if (status != GL_FRAMEBUFFER_COMPLETE) {
    glDeleteRenderbuffers(1, &depth);
    glDeleteRenderbuffers(1, &colour);
    glDeleteFramebuffers(1, &framebuffer);
    throw std::runtime_error("render target " + std::to_string(width) + "x" + std::to_string(height) + " with " +
                             std::to_string(samples) + " samples is incomplete (status " + std::to_string(status) +
                             ")");
  }
}

RenderTarget::~RenderTarget() {
  glDeleteRenderbuffers(1, &depth);
  glDeleteRenderbuffers(1, &colour);
  glDeleteFramebuffers(1, &framebuffer);
}

void RenderTarget::Bind() const {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // The viewport does not follow the framebuffer binding, so it is set along with it; targets may
  // differ in size.
  glViewport(0, 0, width, height);
}

void RenderTarget::ResolveInto(const RenderTarget& plain) const {
  BlitInto(plain.framebuffer, plain.width, plain.height);
}

void RenderTarget::PresentToWindow(int windowWidth, int windowHeight) const { BlitInto(0, windowWidth, windowHeight); }

void RenderTarget::BlitInto(unsigned drawFramebuffer, int toWidth, int toHeight) const {
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, drawFramebuffer);
  // A resolve must copy 1:1; only the copy to the window may scale.
  const GLenum filter = toWidth == width && toHeight == height ? GL_NEAREST : GL_LINEAR;
  // Copies colour only, and a scissor test left enabled would clip it.
  glBlitFramebuffer(0, 0, width, height, 0, 0, toWidth, toHeight, GL_COLOR_BUFFER_BIT, filter);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Waits until the GPU has finished drawing the frame. OpenGL refuses to read pixels from a
// multisampled framebuffer, so such a target must be resolved first.
FrameImage RenderTarget::Read() const {
  FrameImage image{width, height, std::vector<std::uint8_t>(static_cast<std::size_t>(width) * height * 4)};
  glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  // OpenGL gives the bottom row first.
  const std::size_t row = static_cast<std::size_t>(width) * 4;
  std::vector<std::uint8_t> swap(row);
  // Swaps rows from both ends inwards: with height 5, rows 0 and 4, then 1 and 3, while row 2
  // stays put.
  for (int top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
    std::uint8_t* a = image.rgba.data() + top * row;
    std::uint8_t* b = image.rgba.data() + bottom * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
  return image;
}

}  // namespace Engine::Sdl
