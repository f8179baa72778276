#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>

#include "Screenshot.h"
#include "XServer.h"
#include "support/RunProgram.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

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
  // Both variables are unset for the whole test, so the game finds neither an X nor a Wayland
  // display even when the tests run on a desktop.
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

// The order of the members matters: dataFolder takes its path from dir, so dir must be declared
// first. They go in reverse order, which puts the variable back before the folder goes and ends
// the server last. Each test gets a fresh fixture and so a server of its own.
class VexloScreenshotTest : public ::testing::Test {
 protected:
  VexloTest::XServer server;
  // Mesa's software driver leaves untraceable allocations behind at exit.
  const VexloTest::ScopedEnv noLeakCheck{"ASAN_OPTIONS", "detect_leaks=0"};
  // With the variable unset, the game starts with the audio driver SDL picks, whatever the
  // surrounding environment asked for.
  const VexloTest::ScopedEnv defaultAudio{"SDL_AUDIODRIVER", std::nullopt};
  VexloTest::TempDir dir;
  // The settings saved at quit stay in the test's folder, out of the user's own.
  const VexloTest::ScopedEnv dataFolder{"VEXLO_DATA_DIR", dir.Path().string()};
};

TEST_F(VexloScreenshotTest, FrameThirtyIsSavedShowingTheLobby) {
  ASSERT_FALSE(server.Display().empty());
  const std::string file = dir.File("frame30.png");
  const auto run = RunProgram(VEXLO_GAME, "--screenshot-after 30 " + Quoted(file));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("Screenshot saved to " + file), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("30 frames"), std::string::npos) << run.output;

  const VexloTest::Screenshot shot(file);
  ASSERT_TRUE(shot.IsWindowSized()) << IMG_GetError();
  // Behind the menu the play scene's sky, lighter at the top than at the bottom, beside its road.
  const auto brightness = [&shot](int x, int y) {
    const std::uint8_t* pixel = shot.At(x, y);
    return pixel[0] + pixel[1] + pixel[2];
  };
  EXPECT_GT(brightness(20, 700), brightness(20, 10) + 20);
  EXPECT_GT(brightness(640, 97), brightness(20, 97)) << "the road, lighter than the sky beside it";
  // The title large in the palette's pink at the top left, the two ways to a song in the main
  // buttons' pink at the top right.
  const auto pink = [](const std::uint8_t* pixel) { return pixel[0] > 200 && pixel[1] < 120 && pixel[2] > 90; };
  EXPECT_GT(shot.Count({60.0f, 590.0f, 540.0f, 120.0f}, pink), 1500);
  for (const int x : {785, 1095}) {
    SCOPED_TRACE("button at " + std::to_string(x));
    const std::uint8_t* button = shot.At(x, 625);
    EXPECT_GT(button[0], 180);
    EXPECT_LT(button[1], 110);
    EXPECT_GT(button[2], 90);
  }
}

TEST_F(VexloScreenshotTest, AScreenshotThatCannotBeSavedSaysSoAndFailsTheRun) {
  ASSERT_FALSE(server.Display().empty());
  // The folder in this path is not created, so saving must fail while the rest of the run goes
  // normally.
  const std::string file = dir.File("no such folder/frame3.png");
  const auto run = RunProgram(VEXLO_GAME, "--screenshot-after 3 " + Quoted(file));
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_NE(run.output.find("Cannot save the screenshot " + file), std::string::npos) << run.output;
}

TEST_F(VexloScreenshotTest, FramesRunsThatManyFramesAndQuits) {
  ASSERT_FALSE(server.Display().empty());
  const auto run = RunProgram(VEXLO_GAME, "--frames 12 --no-vsync");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("12 frames"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("vsync off"), std::string::npos) << run.output;
}

}  // namespace
