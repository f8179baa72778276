#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>

#include "ForeignWindow.h"
#include "GameProcess.h"
#include "GameWindowTest.h"
#include "Screenshot.h"
#include "support/ReturningPlayer.h"
#include "support/RunProgram.h"

namespace {

using VexloTest::Screenshot;

int Brightness(const std::uint8_t* pixel) { return pixel[0] + pixel[1] + pixel[2]; }
// The largest channel: the value of the palette's shades, whatever their hue.
int Value(const std::uint8_t* pixel) { return std::max({pixel[0], pixel[1], pixel[2]}); }

// Hue in degrees and saturation 0..1 of a pixel.
struct Hue {
  float degrees;
  float saturation;
};
Hue HueOf(const std::uint8_t* pixel) {
  const float r = pixel[0] / 255.0f;
  const float g = pixel[1] / 255.0f;
  const float b = pixel[2] / 255.0f;
  const float high = std::max({r, g, b});
  const float low = std::min({r, g, b});
  const float range = high - low;
  if (high <= 0.0f || range <= 0.0f) return {0.0f, 0.0f};
  float degrees = high == r   ? 60.0f * std::fmod((g - b) / range, 6.0f)
                  : high == g ? 60.0f * ((b - r) / range + 2.0f)
                              : 60.0f * ((r - g) / range + 4.0f);
  if (degrees < 0.0f) degrees += 360.0f;
  return {degrees, range / high};
}

float HueDistance(float a, float b) {
  const float d = std::abs(a - b);
  return std::min(d, 360.0f - d);
}

class VexloPlayTest : public VexloTest::GameWindowTest {};

TEST_F(VexloPlayTest, PlayStartsTheDemoSongsLevelWithSkyRoadBallsAndLabels) {
  ASSERT_FALSE(server.Display().empty());
  const std::string file = data.File("play.png");
  VexloTest::MarkHelpSeen(data.Path() / "game_data");
  // A few seconds in: balls in flight, none at the figure yet.
  const auto run = VexloTest::RunProgram(VEXLO_GAME, "--play --screenshot-after 40 " + VexloTest::Quoted(file));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Screenshot shot(file);
  ASSERT_TRUE(shot.IsWindowSized()) << IMG_GetError();

  // The sky beside the road darkens from its top down; the road is a lighter shade than the sky
  // beside it.
  // Inside the clear middle of the hit's edge flash, should a ball have reached the figure already.
  const std::uint8_t* skyHigh = shot.At(250, 600);
  const std::uint8_t* skyLow = shot.At(250, 150);
  // Off the lanes' way: balls passing the figure come close to the camera.
  const std::uint8_t* road = shot.At(400, 120);
  EXPECT_GT(Value(skyHigh), Value(skyLow) + 25);
  EXPECT_GT(Value(road), Value(skyLow) + 25);
  const Hue roadHue = HueOf(road);

  // Balls: pixels of another palette hue than the road's (the sky, sparks and triangles share it),
  // around the road where they fly: the marked balls light, the obstacles' cubes bright yellow.
  const int ballPixels = shot.Count({400.0f, 150.0f, 480.0f, 400.0f}, [&](const std::uint8_t* pixel) {
    const Hue hue = HueOf(pixel);
    return hue.saturation > 0.15f && Value(pixel) > 150 && HueDistance(hue.degrees, roadHue.degrees) > 40.0f;
  });
  EXPECT_GT(ballPixels, 30);

  // White text: the health and progress at the top, the score under the progress, and the back
  // button's caption.
  const auto white = [](const std::uint8_t* pixel) { return std::min({pixel[0], pixel[1], pixel[2]}) > 220; };
  EXPECT_GT(shot.Count({250.0f, 650.0f, 80.0f, 50.0f}, white), 20) << "health";
  EXPECT_GT(shot.Count({540.0f, 650.0f, 200.0f, 50.0f}, white), 40) << "progress";
  EXPECT_GT(shot.Count({540.0f, 602.0f, 200.0f, 50.0f}, white), 20) << "score";
  EXPECT_GT(shot.Count({1120.0f, 650.0f, 140.0f, 56.0f}, white), 40) << "back";
  // The heart, and the full health bar beside it, in the heart's pink.
  const auto pink = [](const std::uint8_t* pixel) {
    return pixel[0] > 200 && pixel[1] < 120 && pixel[2] > 80 && pixel[2] < 180;
  };
  EXPECT_GT(shot.Count({24.0f, 652.0f, 48.0f, 48.0f}, pink), 300) << "heart";
  // The bar from its left end, at least a point of the five.
  EXPECT_GT(shot.Count({84.0f, 668.0f, 32.0f, 16.0f}, pink), 32 * 16 * 9 / 10) << "health bar";
}

// Waits up to `seconds` for `shows`, looking every 20 ms.
bool WaitFor(const std::function<bool()>& shows, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!shows()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return true;
}

bool Near(const std::optional<VexloTest::ForeignWindow::Rgb>& pixel, int r, int g, int b) {
  return pixel && std::abs((*pixel)[0] - r) < 12 && std::abs((*pixel)[1] - g) < 12 && std::abs((*pixel)[2] - b) < 12;
}

// A new player's first play in the window: the help page, gone at a key; then P holds the run under
// the pause menu, and P again lets it go on after the count. The pictures stay in the test's work
// folder for a look.
TEST_F(VexloPlayTest, TheFirstPlayMeetsTheHelpThenPPausesUnderTheMenuAndGoesOnAfterTheCount) {
  ASSERT_FALSE(server.Display().empty());
  VexloTest::GameProcess game(VEXLO_GAME, {"--play"}, data.Path() / "game.log");
  ASSERT_TRUE(game.Started());
  VexloTest::ForeignWindow window("Vexlo", 30.0);
  ASSERT_TRUE(window.Found()) << game.Log();
  // The help's dark panel, left of the middle.
  const auto help = [&window] { return Near(window.PixelAt(205, 360), 26, 23, 56); };
  ASSERT_TRUE(WaitFor(help, 30.0)) << game.Log();
  EXPECT_TRUE(window.SavePng("first-run-help.png"));
  ASSERT_TRUE(window.PressKey("space"));
  ASSERT_TRUE(WaitFor([&] { return !help(); }, 10.0));

  // Balls on their way, then P: the menu's Continue in sky blue in the middle.
  std::this_thread::sleep_for(std::chrono::seconds(3));
  ASSERT_TRUE(window.PressKey("p"));
  const auto menu = [&window] { return Near(window.PixelAt(500, 418), 51, 191, 255); };
  ASSERT_TRUE(WaitFor(menu, 10.0)) << game.Log();
  EXPECT_TRUE(window.SavePng("pause-menu.png"));
  const Screenshot paused("pause-menu.png");
  // The scene under the dim is darker than in play, and holds still.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  EXPECT_TRUE(window.SavePng("pause-menu-later.png"));
  const Screenshot later("pause-menu-later.png");
  int changed = 0;
  for (int y = 100; y < 600; y += 4)
    for (int x = 100; x < 400; x += 4) changed += Brightness(paused.At(x, y)) != Brightness(later.At(x, y)) ? 1 : 0;
  EXPECT_LT(changed, 5) << "the held scene moves";

  ASSERT_TRUE(window.PressKey("p"));
  ASSERT_TRUE(WaitFor([&] { return !menu(); }, 10.0));
  EXPECT_TRUE(window.SavePng("pause-count.png"));
  // The count's white figure over the middle, then the run again.
  EXPECT_GT(Screenshot("pause-count.png")
                .Count({600.0f, 300.0f, 80.0f, 120.0f},
                       [](const std::uint8_t* p) {
                         return std::min({p[0], p[1], p[2]}) > 220;
                       }),
            200);
  const auto dimmed = [&window] {
    const auto pixel = window.PixelAt(640, 60);
    return pixel && Value(pixel->data()) < 90;
  };
  ASSERT_TRUE(WaitFor([&] { return !dimmed(); }, 10.0)) << "the dim goes when the count ends";
  EXPECT_TRUE(window.SavePng("after-count.png"));
}

}  // namespace
