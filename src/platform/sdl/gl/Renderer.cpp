/*
 * Draws each frame into one off-screen target and resolves it at the end into a second,
 * single-sampled one, which goes to the window and is what gets read back. Starting a frame makes
 * or replaces both targets, so drawing the scene and ending the frame rely on it having run.
 * Changes of antialiasing or background only set fields that the next start of a frame picks up.
 */
#include "platform/sdl/gl/Renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string_view>

namespace Engine::Sdl {

namespace {

int AvailableSamples() {
  GLint most = 0;
  // A driver maximum of 8 gives 4 and one of 2 gives 2; if the query writes nothing, the initial 0
  // means no multisampling.
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  return std::clamp(static_cast<int>(most), 0, Renderer::wanted_samples);
}

bool SoftwareRasteriser() {
  const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  // glGetString may return null, from which a string_view must not be built.
  const std::string_view renderer = name ? name : "";
  for (const std::string_view software : {"llvmpipe", "softpipe", "swrast"})
    if (renderer.find(software) != std::string_view::npos) return true;
  return false;
}

}  // namespace

Renderer::Renderer(GlslDialect dialect)
    : software(SoftwareRasteriser()),
      mostSamples(AvailableSamples()),
      samples(software ? 0 : mostSamples),
      background(dialect),
      scene(dialect) {}

void Renderer::SetAntialiasing(RenderWorld::Antialiasing choice) {
  using Antialiasing = RenderWorld::Antialiasing;
  const bool on = choice == Antialiasing::On || (choice == Antialiasing::Auto && !software);
  samples = on ? mostSamples : 0;
}

void Renderer::SetBackground(Color bottom, Color top) {
  backgroundBottom = bottom;
  backgroundTop = top;
}

void Renderer::SetBackground(const Camera& camera) {
  ScenePass::CameraBackground(camera, backgroundBottom, backgroundTop);
}

void Renderer::BeginFrame(int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // A new sample count replaces the targets just as a new size does. Both go together, since the
  // resolve needs equal sizes.
  if (!drawn || drawn->Width() != width || drawn->Height() != height || drawn->Samples() != samples) {
    drawn.reset();
    resolved.reset();
    drawn.emplace(width, height, samples);
    resolved.emplace(width, height, 0);
  }
  drawn->Bind();
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  background.Draw(backgroundBottom, backgroundTop);
}

void Renderer::EndFrame() {
  drawn->ResolveInto(*resolved);
  resolved->PresentToWindow(resolved->Width(), resolved->Height());
  hasFrame = true;
}

void Renderer::DrawScene(const RenderWorld& world) { scene.Draw(world, drawn->Width(), drawn->Height()); }

FrameImage Renderer::ReadFrame() const { return hasFrame ? resolved->Read() : FrameImage{}; }

}  // namespace Engine::Sdl
