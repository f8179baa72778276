#pragma once

#include "platform/sdl/gl/FrameImage.h"

namespace Engine::Sdl {

// An own framebuffer with a colour and a depth buffer. A multisampled one is drawn into and then
// resolved into a plain one, which is what reaches the window and what is read back: reading a
// multisampled window directly gives unblended edges on some drivers, and ES cannot resolve from
// the window at all. Needs a current OpenGL context.
class RenderTarget {
 public:
  // samples 0 makes a plain target.
  RenderTarget(int width, int height, int samples);
  ~RenderTarget();
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  int Width() const { return width; }
  int Height() const { return height; }
  int Samples() const { return samples; }

  // Makes this the target of drawing, over its whole size.
  void Bind() const;
  // Copies the colour into a plain target of the same size (resolving the samples).
  void ResolveInto(const RenderTarget& plain) const;
  // Copies the colour into the window's framebuffer, scaled to its size.
  void PresentToWindow(int windowWidth, int windowHeight) const;
  // The colour of a plain target.
  FrameImage Read() const;

 private:
  void BlitInto(unsigned drawFramebuffer, int toWidth, int toHeight) const;

  int width;
  int height;
  int samples;
  unsigned framebuffer = 0;
  unsigned colour = 0;
  unsigned depth = 0;
};

}  // namespace Engine::Sdl
