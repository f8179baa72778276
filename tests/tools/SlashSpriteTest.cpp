#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// The play scene's split marker as the build draws it into the asset folder: a white cut across
// the ball from its bottom left to its top right, thickest in the middle, tapering to points.
class SlashSprite : public testing::Test {
 protected:
  void SetUp() override {
    const std::string file = std::string(VEXLO_TEST_ASSET_DIR) + "/slash.png";
    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    image = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(image, nullptr);
  }
  void TearDown() override { SDL_FreeSurface(image); }

  // x from the left, y from the top.
  const std::uint8_t* At(int x, int y) const {
    return static_cast<const std::uint8_t*>(image->pixels) + y * image->pitch + x * 4;
  }
  // Pixels at least half opaque across the cut (along x - y = constant) through its point
  // (x, 63 - x).
  int WidthAcross(int x) const {
    int width = 0;
    for (int step = -20; step <= 20; ++step) {
      const int px = x + step, py = 63 - x + step;
      if (px >= 0 && px < image->w && py >= 0 && py < image->h && At(px, py)[3] >= 128) ++width;
    }
    return width;
  }

  SDL_Surface* image = nullptr;
};

TEST_F(SlashSprite, AWhiteCutFromBottomLeftToTopRightThickInTheMiddleAndClearElsewhere) {
  ASSERT_EQ(image->w, 64);
  ASSERT_EQ(image->h, 64);
  struct Probe {
    const char* name;
    int x, y;
    bool opaque;
  };
  const Probe probes[] = {{"middle", 32, 31, true},
                          {"bottom-left half", 18, 45, true},
                          {"top-right half", 45, 18, true},
                          {"top-left corner", 12, 12, false},
                          {"bottom-right corner", 51, 51, false}};
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.name);
    const std::uint8_t* pixel = At(probe.x, probe.y);
    EXPECT_EQ(pixel[0], 255);
    EXPECT_EQ(pixel[1], 255);
    EXPECT_EQ(pixel[2], 255);
    if (probe.opaque) {
      EXPECT_GE(pixel[3], 200);
    } else {
      EXPECT_EQ(pixel[3], 0);
    }
  }
  // Tapering: the middle is several pixels thick, near the tips less than half of that.
  const int middle = WidthAcross(32);
  EXPECT_GE(middle, 6);
  EXPECT_LT(WidthAcross(5) * 2, middle);
  EXPECT_LT(WidthAcross(58) * 2, middle);
}

}  // namespace
