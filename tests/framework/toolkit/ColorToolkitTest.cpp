/*
 * Tests colour changes made by way of hue, saturation and value: one function multiplies
 * saturation and value, the other replaces the value, and both return alpha 1 whatever the input
 * had.
 */
#include "framework/toolkit/ColorToolkit.h"

#include <gtest/gtest.h>

#include <array>

namespace PelkGame {
namespace {

using Engine::Color;

// The channels get a tolerance for rounding in the conversion, while alpha must match exactly.
void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-5f);
  EXPECT_NEAR(actual.g, expected.g, 1e-5f);
  EXPECT_NEAR(actual.b, expected.b, 1e-5f);
  EXPECT_EQ(actual.a, expected.a);
}

TEST(ColorToolkitTest, GetNewColorScalesSaturationAndValueWithAlphaOne) {
  struct Case {
    Color color;
    float sMul;
    float vMul;
    Color expected;
  };
  // In the third row the value is 0.8 and the saturation 0.75. Halved to 0.375, it lifts the
  // lowest channel to 0.8 * (1 - 0.375) = 0.5.
  const std::array<Case, 6> cases{{
      {{1.0f, 0.0f, 0.0f, 1.0f}, 1.0f, 0.4f, {0.4f, 0.0f, 0.0f, 1.0f}},
      {{0.5f, 0.5f, 0.5f, 0.3f}, 1.0f, 0.5f, {0.25f, 0.25f, 0.25f, 1.0f}},
      {{0.2f, 0.4f, 0.8f, 0.0f}, 0.5f, 1.0f, {0.5f, 0.6f, 0.8f, 1.0f}},    // blue sextant, hue kept
      {{1.0f, 0.5f, 0.0f, 1.0f}, 0.0f, 1.0f, {1.0f, 1.0f, 1.0f, 1.0f}},    // no saturation: grey
      {{0.0f, 0.5f, 0.25f, 1.0f}, 1.0f, 2.0f, {0.0f, 1.0f, 0.5f, 1.0f}},   // value above 1 is not clamped
      {{0.5f, 0.25f, 0.5f, 1.0f}, 1.0f, 1.0f, {0.5f, 0.25f, 0.5f, 1.0f}},  // magenta sextant round trip
  }};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.color.r << "," << c.color.g << "," << c.color.b);
    ExpectColor(ColorToolkit::GetNewColor(c.color, c.sMul, c.vMul), c.expected);
  }
}

TEST(ColorToolkitTest, GetNewColorVReplacesTheValue) {
  ExpectColor(ColorToolkit::GetNewColorV({0.4f, 0.0f, 0.0f, 0.5f}, 1.0f), {1.0f, 0.0f, 0.0f, 1.0f});
  ExpectColor(ColorToolkit::GetNewColorV({0.2f, 0.4f, 0.8f, 1.0f}, 0.4f), {0.1f, 0.2f, 0.4f, 1.0f});
  // Black has no saturation, so raising its value gives a grey.
  ExpectColor(ColorToolkit::GetNewColorV({0.0f, 0.0f, 0.0f, 1.0f}, 0.7f), {0.7f, 0.7f, 0.7f, 1.0f});
}

}  // namespace
}  // namespace PelkGame
