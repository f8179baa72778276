#include <gtest/gtest.h>

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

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
  const std::uint8_t* skyHigh = shot.At(20, 690);
  const std::uint8_t* skyLow = shot.At(20, 150);
  // Off the lanes' way: balls passing the figure come close to the camera.
  const std::uint8_t* road = shot.At(340, 60);
  EXPECT_GT(Value(skyHigh), Value(skyLow) + 25);
  EXPECT_GT(Value(road), Value(skyLow) + 25);
  const Hue roadHue = HueOf(road);

  // Balls: pixels of another palette hue than the road's (the sky, sparks and triangles share it),
  // around the road where they fly.
  const int ballPixels = shot.Count({400.0f, 150.0f, 480.0f, 400.0f}, [&](const std::uint8_t* pixel) {
    const Hue hue = HueOf(pixel);
    return hue.saturation > 0.4f && Brightness(pixel) > 60 && HueDistance(hue.degrees, roadHue.degrees) > 40.0f;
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
  EXPECT_GT(shot.Count({84.0f, 668.0f, 160.0f, 16.0f}, pink), 160 * 16 * 9 / 10) << "health bar";
}

}  // namespace
