#pragma once

#include <functional>
#include <memory>

#include "GlTest.h"
#include "platform/sdl/gl/FrameImage.h"
#include "platform/sdl/gl/Renderer.h"

namespace VexloTest {

// A GlTest that draws whole frames and reads them back: its SetUp opens a window of width × height
// and makes a renderer for it; its TearDown ends the renderer before the context. A suite's own
// SetUp calls GlFrameTest::SetUp first.
class GlFrameTest : public GlTest {
 protected:
  static constexpr int width = 320;
  static constexpr int height = 180;

  void SetUp() override;
  void TearDown() override;

  // One frame of the window's size over the renderer's background, with `passes` drawn between
  // BeginFrame and EndFrame; the frame as read back.
  Engine::Sdl::FrameImage RenderFrame(const std::function<void()>& passes);

  std::unique_ptr<Engine::Sdl::Renderer> renderer;
};

}  // namespace VexloTest
