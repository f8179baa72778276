/*
 * Draws small frames through Renderer in a hidden window, reads them back and compares pixels with
 * colours worked out by hand. The flow is SetBackground, BeginFrame with a size, EndFrame, then
 * ReadFrame, whose first row is the top of the picture. The screenshot tests put a
 * PngScreenCapture on the same renderer and check when its file appears and what it holds.
 * GetParam supplies the kind of context, so the shaders are built in that context's own dialect.
 */
#include "platform/sdl/gl/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <epoxy/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "GlTest.h"
#include "platform/sdl/PngScreenCapture.h"
#include "platform/sdl/gl/BackgroundPass.h"
#include "platform/sdl/gl/ShaderProgram.h"
#include "support/TempDir.h"

namespace {

using Engine::Color;
using Engine::Sdl::FrameImage;
using Engine::Sdl::GlslDialect;
using Engine::Sdl::Renderer;
using Engine::Sdl::ShaderProgram;

// A hidden window with a context of the asked kind, on a private X server.
class RendererTest : public VexloTest::GlTest {
 protected:
  void SetUp() override {
    OpenWindow(320, 180);
    if (HasFatalFailure()) return;
  }
};

TEST_P(RendererTest, TheContextChoosesItsDialectAndEveryShaderCompilesInIt) {
  EXPECT_EQ(ShaderProgram::CurrentDialect(), GetParam().dialect);
  EXPECT_NO_THROW(ShaderProgram(GetParam().dialect, Engine::Sdl::BackgroundPass::vertex_body,
                                Engine::Sdl::BackgroundPass::fragment_body));
}

TEST_P(RendererTest, ABrokenShaderThrowsWithTheDriversLog) {
  try {
    // Only the vertex stage is broken; the fragment body is the valid one, so the error must name
    // the vertex shader.
    ShaderProgram(GetParam().dialect, "void main() { gl_Position = undefinedThing; }",
                  Engine::Sdl::BackgroundPass::fragment_body);
    FAIL() << "no exception";
  } catch (const std::runtime_error& failure) {
    EXPECT_NE(std::string(failure.what()).find("vertex shader does not compile"), std::string::npos) << failure.what();
    EXPECT_NE(std::string(failure.what()).find("undefinedThing"), std::string::npos) << failure.what();
  }
}

// Xvfb's Mesa rasterises in software (llvmpipe), where 4 samples halve the frame rate: off unless
// asked for, and the frame is drawn either way.
TEST_P(RendererTest, MultisamplingIsTheRenderersChoiceUnlessForced) {
  using Antialiasing = Engine::RenderWorld::Antialiasing;
  const std::string name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  Renderer renderer(GetParam().dialect);
  EXPECT_EQ(renderer.IsSoftware(), name.find("llvmpipe") != std::string::npos) << name;
  const int chosen = renderer.IsSoftware() ? 0 : Renderer::wanted_samples;
  EXPECT_EQ(renderer.Samples(), chosen);
  const Color colour{0.2f, 0.6f, 0.4f};
  // Equal ends make the background flat, so the expected pixel is the same at whatever row and
  // sample count.
  renderer.SetBackground(colour, colour);
  // Auto comes last, after both forced settings, to show that it goes back to the renderer's own
  // choice.
  for (const auto& [choice, samples] :
       {std::pair{Antialiasing::On, Renderer::wanted_samples}, {Antialiasing::Off, 0}, {Antialiasing::Auto, chosen}}) {
    renderer.SetAntialiasing(choice);
    EXPECT_EQ(renderer.Samples(), samples);
    renderer.BeginFrame(320, 180);
    renderer.EndFrame();
    ExpectPixel(renderer.ReadFrame(), 160, 90, colour);
  }
}

TEST_P(RendererTest, BackgroundRunsFromTheBottomColourToTheTopColour) {
  Renderer renderer(GetParam().dialect);
  // Before the first frame there is nothing to read, and the image comes back with width 0.
  EXPECT_EQ(renderer.ReadFrame().width, 0);
  const Color bottom{1.0f, 0.2f, 0.0f};
  const Color top{0.0f, 0.4f, 1.0f};
  renderer.SetBackground(bottom, top);
  renderer.BeginFrame(320, 180);
  renderer.EndFrame();
  const FrameImage image = renderer.ReadFrame();
  ASSERT_EQ(image.width, 320);
  ASSERT_EQ(image.height, 180);
  // Pixel centres: the top row is 0.5/180 below the top.
  ExpectPixel(image, 5, 0, Color::Lerp(bottom, top, 179.5f / 180));
  ExpectPixel(image, 300, 179, Color::Lerp(bottom, top, 0.5f / 180));
  ExpectPixel(image, 160, 90, Color::Lerp(bottom, top, 89.5f / 180));
  // Row 135 has its centre 180 - 135 - 0.5 = 44.5 pixels above the bottom, so the mix is about a
  // quarter of the way to the top colour.
  ExpectPixel(image, 0, 135, Color::Lerp(bottom, top, 44.5f / 180));

  // A new size makes new targets.
  renderer.BeginFrame(200, 100);
  renderer.EndFrame();
  EXPECT_EQ(renderer.ReadFrame().width, 200);
  EXPECT_EQ(renderer.ReadFrame().height, 100);
}

TEST_P(RendererTest, ScreenshotsWaitForTheDrawnFrameAndHoldItsPixels) {
  VexloTest::TempDir dir;
  const std::filesystem::path file = dir.File("shot.png");
  Renderer renderer(GetParam().dialect);
  Engine::Sdl::PngScreenCapture capture(renderer);
  renderer.SetBackground(Color(0.0f, 1.0f, 0.0f), Color(0.0f, 0.0f, 1.0f));
  capture.BeginFrame();
  // Asked for inside a frame, the capture is only noted; the file is written by WritePending,
  // which has to come after EndFrame to get this frame's pixels.
  capture.CaptureToPng(file);
  EXPECT_FALSE(std::filesystem::exists(file));
  renderer.BeginFrame(64, 32);
  renderer.EndFrame();
  capture.WritePending();
  EXPECT_FALSE(capture.HasPending());
  // Between frames the last frame drawn is saved at once.
  capture.CaptureToPng(dir.File("between.png"));
  EXPECT_TRUE(std::filesystem::exists(dir.File("between.png")));

  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // The loaded PNG may have another pixel layout; RGBA32 puts the bytes in the order red, green,
  // blue, alpha, as in FrameImage, so memcmp can be used.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  const FrameImage drawn = renderer.ReadFrame();
  ASSERT_EQ(rgba->w, drawn.width);
  ASSERT_EQ(rgba->h, drawn.height);
  for (int y = 0; y < rgba->h; ++y) {
    // SDL may pad its rows, so each row is found by pitch and compared alone, while FrameImage
    // rows are packed at width * 4 bytes.
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    ASSERT_EQ(std::memcmp(row, &drawn.rgba[static_cast<std::size_t>(y) * drawn.width * 4], drawn.width * 4), 0)
        << "row " << y;
  }
  const auto* topLeft = static_cast<const std::uint8_t*>(rgba->pixels);
  // The row comparison would pass if ReadFrame and the file were both upside down; this check
  // would not. The top centre is 31.5/32 of the way to blue, about 251.
  EXPECT_GT(topLeft[2], 200);  // blue on top
  SDL_FreeSurface(rgba);
}

TEST_P(RendererTest, NothingDrawnMeansNoScreenshotFile) {
  VexloTest::TempDir dir;
  Renderer renderer(GetParam().dialect);
  Engine::Sdl::PngScreenCapture capture(renderer);
  // No frame is open and none has been drawn, so neither the immediate path nor WritePending may
  // leave a file.
  capture.CaptureToPng(dir.File("shot.png"));
  capture.WritePending();
  EXPECT_FALSE(std::filesystem::exists(dir.File("shot.png")));
}

VEXLO_GL_TEST_SUITE(RendererTest);

}  // namespace
