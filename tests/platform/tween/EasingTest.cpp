/*
 * Checks the easing curves by properties shared by whole groups of them and by single known
 * values. The first two tests walk the curves by enum number and so depend on the order of Ease:
 * after Linear, each family stands as In, Out, InOut, up to InOutBounce.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Engine::Tween::Ease;
using Engine::Tween::Easing;

constexpr int first_ease = static_cast<int>(Ease::Linear);
// Both walks stop here, so a curve placed after this one would not be covered by them.
constexpr int last_ease = static_cast<int>(Ease::InOutBounce);

TEST(Easing, EveryCurveStartsAtZeroAndEndsAtOne) {
  for (int value = 0; value <= last_ease; ++value) {
    SCOPED_TRACE("ease " + std::to_string(value));
    const auto ease = static_cast<Ease>(value);
    EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
    // Times outside 0 to 1 give exactly the end values, so a frame that overshoots the end still
    // lands on it.
    EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f);
    EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f);
  }
}

TEST(Easing, OutIsInMirroredAndInOutMeetsHalfwayAtHalfTime) {
  // Steps of three go from family to family, making in, in + 1 and in + 2 the three variants of
  // one curve.
  for (int in = first_ease + 1; in <= last_ease; in += 3) {
    SCOPED_TRACE("ease " + std::to_string(in));
    const auto inEase = static_cast<Ease>(in);
    const auto outEase = static_cast<Ease>(in + 1);
    const auto inOutEase = static_cast<Ease>(in + 2);
    for (float t : {0.1f, 0.3f, 0.7f}) {
      // For the quadratic family at t = 0.3, In at 0.7 is 0.49 and Out is 1 − 0.49 = 0.51. InOut
      // is its own mirror image, which is what puts its middle at 0.5.
      EXPECT_NEAR(Easing::Evaluate(outEase, t), 1.0f - Easing::Evaluate(inEase, 1.0f - t), 1e-5f);
      EXPECT_NEAR(Easing::Evaluate(inOutEase, t), 1.0f - Easing::Evaluate(inOutEase, 1.0f - t), 1e-5f);
    }
    EXPECT_NEAR(Easing::Evaluate(inOutEase, 0.5f), 0.5f, 1e-5f);
  }
}

TEST(Easing, KnownValuesOfTheCurves) {
  struct Case {
    Ease ease;
    float t;
    float expected;
  };
  // Some of these worked out: InOutQuad at 0.25 is 2 × 0.25² = 0.125, InExpo at 0.5 is 2 to the
  // power −5 = 0.03125, InCirc at 0.6 is 1 − √(1 − 0.36) = 0.2.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},       {Ease::OutQuad, 0.5f, 0.75f},      {Ease::InQuad, 0.5f, 0.25f},
      {Ease::InCubic, 0.5f, 0.125f},      {Ease::InQuart, 0.5f, 0.0625f},    {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InSine, 0.5f, 0.29289322f}, {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::InCirc, 0.6f, 0.2f},        {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::OutBounce, 0.2f, 0.3025f},  {Ease::OutElastic, 0.1f, 1.25f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("ease " + std::to_string(static_cast<int>(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f);
  }
}

TEST(Easing, UnsetAndUnknownValuesMeanOutQuad) {
  EXPECT_EQ(Easing::Resolve(Ease::Unset), Ease::OutQuad);
  EXPECT_EQ(Easing::Resolve(static_cast<Ease>(99)), Ease::OutQuad);
  EXPECT_EQ(Easing::Resolve(static_cast<Ease>(-3)), Ease::OutQuad);
  EXPECT_EQ(Easing::Resolve(Ease::InBounce), Ease::InBounce);
  // Evaluate has to resolve the value too: OutQuad gives 1 − 0.5² = 0.75 where a linear curve
  // would give 0.5.
  EXPECT_EQ(Easing::Evaluate(Ease::Unset, 0.5f), 0.75f);
}

TEST(Easing, BackAndElasticOvershoot) {
  // Only the time is clamped, not the result: between its ends a curve may leave the range 0 to 1.
  EXPECT_LT(Easing::Evaluate(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(Easing::Evaluate(Ease::OutBack, 0.8f), 1.0f);
  EXPECT_GT(Easing::Evaluate(Ease::OutElastic, 0.1f), 1.0f);
}

}  // namespace
