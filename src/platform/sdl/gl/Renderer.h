#pragma once

#include <optional>

#include "platform/core/math/Color.h"
#include "platform/render/RenderWorld.h"
#include "platform/sdl/gl/BackgroundPass.h"
#include "platform/sdl/gl/FrameImage.h"
#include "platform/sdl/gl/RenderTarget.h"
#include "platform/sdl/gl/ScenePass.h"
#include "platform/sdl/gl/ShaderProgram.h"

namespace Engine::Sdl {

// Draws a frame into its own target, multisampled unless told otherwise (or, by default, when the
// driver rasterises in software), resolves it and puts it in the window.
// A frame is BeginFrame, the passes, EndFrame; the background pass is part of BeginFrame.
// Needs a current OpenGL context for its whole life.
class Renderer {
 public:
  // 4 samples where the driver has them, fewer where it has fewer.
  static constexpr int wanted_samples = 4;
  // Deep night blue at the bottom to a lighter violet at the top.
  static constexpr Color default_bottom{0.05f, 0.07f, 0.22f};
  static constexpr Color default_top{0.45f, 0.32f, 0.70f};

  explicit Renderer(GlslDialect dialect);

  // Samples of the frames from the next BeginFrame on.
  int Samples() const { return samples; }
  // Whether the driver's renderer names a software rasteriser (llvmpipe, softpipe, swrast).
  bool IsSoftware() const { return software; }
  // Auto: no samples on a software rasteriser, else as many as wanted.
  void SetAntialiasing(RenderWorld::Antialiasing choice);

  void SetBackground(Color bottom, Color top);
  // The background the camera asks for.
  void SetBackground(const Camera& camera);

  // Starts a frame of the window's size in pixels (the targets follow a new size), clears colour
  // and depth and draws the background.
  void BeginFrame(int width, int height);
  // Resolves the frame and copies it into the window's framebuffer, ready to be shown.
  void EndFrame();
  // Between BeginFrame and EndFrame: what the world shows through its main camera.
  void DrawScene(const RenderWorld& world);
  const ScenePass& Scene() const { return scene; }
  // The last frame that ended; empty before the first.
  FrameImage ReadFrame() const;

 private:
  const bool software;
  // What the driver has, at most wanted_samples.
  const int mostSamples;
  int samples;
  BackgroundPass background;
  ScenePass scene;
  Color backgroundBottom = default_bottom;
  Color backgroundTop = default_top;
  std::optional<RenderTarget> drawn;
  std::optional<RenderTarget> resolved;
  bool hasFrame = false;
};

}  // namespace Engine::Sdl
