#include "platform/sdl/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <stdexcept>
#include <string>

#include "XServer.h"
#include "platform/sdl/BackgroundPass.h"
#include "platform/sdl/PngScreenCapture.h"
#include "platform/sdl/ShaderProgram.h"
#include "support/TempDir.h"

// Mesa's software driver is unloaded at exit and leaves allocations LeakSanitizer cannot trace
// back to any caller; every test here opens it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

using Engine::Color;
using Engine::Sdl::FrameImage;
using Engine::Sdl::GlslDialect;
using Engine::Sdl::Renderer;
using Engine::Sdl::ShaderProgram;

struct Context {
  const char* name;
  int profile;
  int major;
  int minor;
  GlslDialect dialect;
};

const Context contexts[] = {{"Core33", SDL_GL_CONTEXT_PROFILE_CORE, 3, 3, GlslDialect::Desktop330},
                            {"Es30", SDL_GL_CONTEXT_PROFILE_ES, 3, 0, GlslDialect::Es300}};

// A hidden window with a context of the asked kind, on a private X server.
class RendererTest : public ::testing::TestWithParam<Context> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(server.Display().empty());
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, GetParam().profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GetParam().major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GetParam().minor);
    window = SDL_CreateWindow("test", 0, 0, 320, 180, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    ASSERT_NE(window, nullptr) << SDL_GetError();
    context = SDL_GL_CreateContext(window);
    ASSERT_NE(context, nullptr) << SDL_GetError();
  }

  void TearDown() override {
    if (context) SDL_GL_DeleteContext(context);
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  static void ExpectPixel(const FrameImage& image, int x, int y, Color expected, int tolerance = 3) {
    SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(y));
    const std::uint8_t* pixel = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    EXPECT_NEAR(pixel[0], expected.r * 255, tolerance);
    EXPECT_NEAR(pixel[1], expected.g * 255, tolerance);
    EXPECT_NEAR(pixel[2], expected.b * 255, tolerance);
    EXPECT_EQ(pixel[3], 255);
  }

  VexloTest::XServer server;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
};

TEST_P(RendererTest, TheContextChoosesItsDialectAndEveryShaderCompilesInIt) {
  EXPECT_EQ(ShaderProgram::CurrentDialect(), GetParam().dialect);
  EXPECT_NO_THROW(ShaderProgram(GetParam().dialect, Engine::Sdl::BackgroundPass::vertex_body,
                                Engine::Sdl::BackgroundPass::fragment_body));
}

TEST_P(RendererTest, ABrokenShaderThrowsWithTheDriversLog) {
  try {
    ShaderProgram(GetParam().dialect, "void main() { gl_Position = undefinedThing; }",
                  Engine::Sdl::BackgroundPass::fragment_body);
    FAIL() << "no exception";
  } catch (const std::runtime_error& failure) {
    EXPECT_NE(std::string(failure.what()).find("vertex shader does not compile"), std::string::npos) << failure.what();
    EXPECT_NE(std::string(failure.what()).find("undefinedThing"), std::string::npos) << failure.what();
  }
}

TEST_P(RendererTest, BackgroundRunsFromTheBottomColourToTheTopColour) {
  Renderer renderer(GetParam().dialect);
  EXPECT_EQ(renderer.Samples(), Renderer::wanted_samples);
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
  capture.CaptureToPng(file);
  EXPECT_FALSE(std::filesystem::exists(file));
  renderer.BeginFrame(64, 32);
  renderer.EndFrame();
  capture.WritePending();
  EXPECT_FALSE(capture.HasPending());

  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  const FrameImage drawn = renderer.ReadFrame();
  ASSERT_EQ(rgba->w, drawn.width);
  ASSERT_EQ(rgba->h, drawn.height);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
    ASSERT_EQ(std::memcmp(row, &drawn.rgba[static_cast<std::size_t>(y) * drawn.width * 4], drawn.width * 4), 0)
        << "row " << y;
  }
  const auto* topLeft = static_cast<const std::uint8_t*>(rgba->pixels);
  EXPECT_GT(topLeft[2], 200);  // blue on top
  SDL_FreeSurface(rgba);
}

TEST_P(RendererTest, NothingDrawnMeansNoScreenshotFile) {
  VexloTest::TempDir dir;
  Renderer renderer(GetParam().dialect);
  Engine::Sdl::PngScreenCapture capture(renderer);
  capture.CaptureToPng(dir.File("shot.png"));
  capture.WritePending();
  EXPECT_FALSE(std::filesystem::exists(dir.File("shot.png")));
}

INSTANTIATE_TEST_SUITE_P(Contexts, RendererTest, ::testing::ValuesIn(contexts),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
