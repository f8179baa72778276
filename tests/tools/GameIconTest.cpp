#include "GameIcon.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

using Engine::Sdl::FrameImage;

const std::uint8_t* At(const FrameImage& image, int x, int y) {
  return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

// Hue in degrees of a saturated pixel, or -1 for a grey one.
float HueOf(const std::uint8_t* pixel) {
  const int high = std::max({pixel[0], pixel[1], pixel[2]});
  const int low = std::min({pixel[0], pixel[1], pixel[2]});
  if (high - low < 60) return -1.0f;
  const float range = static_cast<float>(high - low);
  float degrees = high == pixel[0]   ? 60.0f * std::fmod((pixel[1] - pixel[2]) / range, 6.0f)
                  : high == pixel[1] ? 60.0f * ((pixel[2] - pixel[0]) / range + 2.0f)
                                     : 60.0f * ((pixel[0] - pixel[1]) / range + 4.0f);
  return degrees < 0.0f ? degrees + 360.0f : degrees;
}

// Opaque pixels within `tolerance` degrees of `hue`.
int CountHue(const FrameImage& image, float hue, float tolerance) {
  int count = 0;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint8_t* pixel = At(image, x, y);
      const float found = HueOf(pixel);
      const float distance = std::min(std::abs(found - hue), 360.0f - std::abs(found - hue));
      if (pixel[3] == 255 && found >= 0.0f && distance <= tolerance) ++count;
    }
  }
  return count;
}

TEST(GameIconTest, IsARoundedDarkTileWithThePaletteOrbAndItsSlashTheSameOnEveryRun) {
  for (const int size : {128, 256}) {
    SCOPED_TRACE(size);
    const FrameImage icon = VexloTools::DrawGameIcon(size);
    ASSERT_EQ(icon.width, size);
    ASSERT_EQ(icon.height, size);
    ASSERT_EQ(icon.rgba.size(), static_cast<std::size_t>(size) * size * 4);
    EXPECT_EQ(VexloTools::DrawGameIcon(size).rgba, icon.rgba);

    // Rounded: the very corners are clear, the middle of each edge is covered.
    for (const auto& [x, y] : {std::pair{0, 0}, {size - 1, 0}, {0, size - 1}, {size - 1, size - 1}})
      EXPECT_EQ(At(icon, x, y)[3], 0) << x << "," << y;
    EXPECT_EQ(At(icon, size / 2, size / 10)[3], 255);
    EXPECT_EQ(At(icon, size / 10, size / 2)[3], 255);
    // A dark tile behind the drawing.
    const std::uint8_t* tile = At(icon, size / 8, size / 6);
    EXPECT_LT(std::max({tile[0], tile[1], tile[2]}), 90);

    // The orb is pink to violet, the slash amber, the track and a ball sky, another ball mint: each a
    // visible share of the icon.
    const int area = size * size;
    EXPECT_GT(CountHue(icon, 340.0f, 15.0f), area / 40) << "pink";
    EXPECT_GT(CountHue(icon, 260.0f, 15.0f), area / 80) << "violet";
    EXPECT_GT(CountHue(icon, 38.0f, 12.0f), area / 200) << "amber";
    EXPECT_GT(CountHue(icon, 198.0f, 12.0f), area / 400) << "sky";
    EXPECT_GT(CountHue(icon, 158.0f, 12.0f), area / 800) << "mint";
  }
}

TEST(GameIconTest, BothSizesShowTheSameDrawing) {
  const FrameImage small = VexloTools::DrawGameIcon(128);
  const FrameImage large = VexloTools::DrawGameIcon(256);
  // Each pixel of the small icon against the mean of the four it covers in the large one.
  double difference = 0.0;
  for (int y = 0; y < 128; ++y) {
    for (int x = 0; x < 128; ++x) {
      for (int channel = 0; channel < 4; ++channel) {
        int sum = 0;
        for (const auto& [dx, dy] : {std::pair{0, 0}, {1, 0}, {0, 1}, {1, 1}})
          sum += At(large, 2 * x + dx, 2 * y + dy)[channel];
        difference += std::abs(sum / 4.0 - At(small, x, y)[channel]);
      }
    }
  }
  EXPECT_LT(difference / (128.0 * 128.0 * 4.0), 3.0);
}

}  // namespace
