#include "platform/tween/ShakePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/math/Random.h"

namespace {

using Engine::Vector3;
using Engine::Tween::ShakePath;
using Engine::Tween::TweenHandle;
using TweenTest::TweenFixture;

class ShakeTest : public TweenFixture {};

TEST_F(ShakeTest, EndsWhereItBeganAndStaysWithinTheStrength) {
  const Vector3 rest(3, 4, 5);
  transform.SetLocalPosition(rest);
  TweenHandle shake = tweens.ShakePosition(transform, 0.3f, 1.0f, 10, 90.0f, false, true);
  float widest = 0.0f;
  for (int frame = 0; frame < 6; ++frame) {
    runtime.Step(0.05f);
    const Vector3 offset = transform.LocalPosition() - rest;
    widest = std::max(widest, offset.Length());
    EXPECT_LE(std::abs(offset.x), 1.0f + 1e-4f);
    EXPECT_LE(std::abs(offset.y), 1.0f + 1e-4f);
    EXPECT_LE(std::abs(offset.z), 1.0f + 1e-4f);
  }
  EXPECT_GT(widest, 0.1f);
  EXPECT_EQ(transform.LocalPosition(), rest);
  EXPECT_FALSE(shake.IsActive());
}

TEST_F(ShakeTest, SnappingKeepsWholeUnits) {
  transform.SetLocalPosition({1, 2, 3});
  tweens.ShakePosition(transform, 1.0f, 4.0f, 10, 90.0f, true);
  for (int frame = 0; frame < 20; ++frame) {
    runtime.Step(0.05f);
    const Vector3 p = transform.LocalPosition();
    EXPECT_EQ(p, Vector3(std::round(p.x), std::round(p.y), std::round(p.z)));
  }
  EXPECT_EQ(transform.LocalPosition(), Vector3(1, 2, 3));
}

TEST(ShakePath, FadingLegsShrinkAndTheLastPointIsRest) {
  Engine::Random::InitState(7);
  std::vector<Vector3> points;
  ShakePath::Build({1.0f, {2, 2, 2}, 10, 90.0f, true}, points);
  ASSERT_EQ(points.size(), 10u);
  EXPECT_EQ(points.back(), Vector3::Zero());
  for (std::size_t i = 1; i + 1 < points.size(); ++i) EXPECT_LT(points[i].Length(), points[i - 1].Length());
  EXPECT_NEAR(points.front().Length(), 2.0f, 1e-4f);
  EXPECT_EQ(ShakePath::Sample(points, 0.0f), Vector3::Zero());
  EXPECT_EQ(ShakePath::Sample(points, 1.0f), Vector3::Zero());
}

TEST(ShakePath, WithoutRandomnessEachLegTurnsStraightBack) {
  std::vector<Vector3> points;
  ShakePath::Build({0.5f, {1, 1, 1}, 10, 0.0f, false}, points);
  ASSERT_EQ(points.size(), 5u);
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    EXPECT_LT(Vector3::Distance(points[i], -points[i - 1]), 1e-4f);
  }
}

TEST(ShakePath, TheSameSeedShakesTheSameWay) {
  std::vector<Vector3> first;
  std::vector<Vector3> second;
  Engine::Random::InitState(42);
  ShakePath::Build({0.3f, {1, 1, 1}, 10, 90.0f, true}, first);
  Engine::Random::InitState(42);
  ShakePath::Build({0.3f, {1, 1, 1}, 10, 90.0f, true}, second);
  EXPECT_EQ(first, second);
}

}  // namespace
