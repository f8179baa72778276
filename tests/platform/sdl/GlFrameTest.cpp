/*
 * Ties a renderer's life to the test's window and context, and draws single frames to be read back
 * as images.
 */
#include "GlFrameTest.h"

namespace VexloTest {

void GlFrameTest::SetUp() {
  OpenWindow(width, height);
  // A failed ASSERT leaves only OpenWindow, so without this check a renderer would be made with no
  // context.
  if (HasFatalFailure()) return;
  renderer = std::make_unique<Engine::Sdl::Renderer>(GetParam().dialect);
}

void GlFrameTest::TearDown() {
  renderer.reset();
  GlTest::TearDown();
}

Engine::Sdl::FrameImage GlFrameTest::RenderFrame(const std::function<void()>& passes) {
  renderer->BeginFrame(width, height);
  passes();
  renderer->EndFrame();
  return renderer->ReadFrame();
}

}  // namespace VexloTest
