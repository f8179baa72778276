#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "XServer.h"
#include "platform/core/math/Color.h"
#include "platform/sdl/Renderer.h"
#include "support/RunProgram.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using Engine::Color;
using VexloTest::Quoted;
using VexloTest::RunProgram;

TEST(VexloAppTest, HelpListsTheOptionsAndABadOptionIsAUsageError) {
  const auto help = RunProgram(VEXLO_GAME, "--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* option : {"--screenshot-after N FILE", "--frames N", "--help", "--scene", "SONG"}) {
    EXPECT_NE(help.output.find(option), std::string::npos) << option;
  }
  const auto bad = RunProgram(VEXLO_GAME, "--frames zero");
  EXPECT_EQ(bad.exitCode, 1);
  EXPECT_NE(bad.output.find("--frames: wants a frame count"), std::string::npos) << bad.output;
}

TEST(VexloAppTest, WithoutADisplayTheGameFailsLoudly) {
  const VexloTest::ScopedEnv noDisplay("DISPLAY", std::nullopt);
  const VexloTest::ScopedEnv noWayland("WAYLAND_DISPLAY", std::nullopt);
  // Asked for X, and left to SDL's choice, which falls back to a driver that shows nothing.
  for (const std::optional<std::string>& driver : {std::optional<std::string>("x11"), std::optional<std::string>()}) {
    SCOPED_TRACE(driver.value_or("SDL's choice"));
    const VexloTest::ScopedEnv videoDriver("SDL_VIDEODRIVER", driver);
    const auto run = RunProgram(VEXLO_GAME, "--frames 3");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.output.find("Cannot start SDL video"), std::string::npos) << run.output;
  }
}

class VexloScreenshotTest : public ::testing::Test {
 protected:
  VexloTest::XServer server;
  // Mesa's software driver leaves untraceable allocations behind at exit.
  const VexloTest::ScopedEnv noLeakCheck{"ASAN_OPTIONS", "detect_leaks=0"};
  const VexloTest::ScopedEnv defaultAudio{"SDL_AUDIODRIVER", std::nullopt};
  VexloTest::TempDir dir;
};

TEST_F(VexloScreenshotTest, FrameThirtyIsSavedWithTheGradientFromBottomToTop) {
  ASSERT_FALSE(server.Display().empty());
  const std::string file = dir.File("frame30.png");
  const auto run = RunProgram(VEXLO_GAME, "--screenshot-after 30 " + Quoted(file));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Screenshot saved to " + file), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("30 frames"), std::string::npos) << run.output;

  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->w, 1280);
  EXPECT_EQ(image->h, 720);

  struct Probe {
    int y;
    Color expected;
  };
  const Probe probes[] = {
      {10, Color::Lerp(Engine::Sdl::Renderer::default_bottom, Engine::Sdl::Renderer::default_top, 709.5f / 720)},
      {360, Color::Lerp(Engine::Sdl::Renderer::default_bottom, Engine::Sdl::Renderer::default_top, 359.5f / 720)},
      {709, Color::Lerp(Engine::Sdl::Renderer::default_bottom, Engine::Sdl::Renderer::default_top, 10.5f / 720)}};
  for (const Probe& probe : probes) {
    for (int x : {20, 640, 1260}) {
      SCOPED_TRACE("pixel " + std::to_string(x) + "," + std::to_string(probe.y));
      const auto* pixel = static_cast<const std::uint8_t*>(image->pixels) + probe.y * image->pitch + x * 4;
      EXPECT_NEAR(pixel[0], probe.expected.r * 255, 3);
      EXPECT_NEAR(pixel[1], probe.expected.g * 255, 3);
      EXPECT_NEAR(pixel[2], probe.expected.b * 255, 3);
    }
  }
  SDL_FreeSurface(image);
}

TEST_F(VexloScreenshotTest, FramesRunsThatManyFramesAndQuits) {
  ASSERT_FALSE(server.Display().empty());
  const auto run = RunProgram(VEXLO_GAME, "--frames 12 --no-vsync");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("12 frames"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("vsync off"), std::string::npos) << run.output;
}

}  // namespace
