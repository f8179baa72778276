/*
 * Tests shaking in two ways: as a position tween stepped frame by frame on a transform, and as the
 * list of points that ShakePath builds. The points are offsets from rest and the last one is zero,
 * so a shake ends where it began. Directions come from the engine's shared random generator, which
 * is seeded where a test depends on repeatable ones.
 */
#include "platform/tween/ShakePath.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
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
  // Six steps of 0.05 s add up to the shake's 0.3 s, so the last one ends it.
  for (int frame = 0; frame < 6; ++frame) {
    runtime.Step(0.05f);
    const Vector3 offset = transform.LocalPosition() - rest;
    widest = std::max(widest, offset.Length());
    EXPECT_LE(std::abs(offset.x), 1.0f + 1e-4f);
    EXPECT_LE(std::abs(offset.y), 1.0f + 1e-4f);
    EXPECT_LE(std::abs(offset.z), 1.0f + 1e-4f);
  }
  // A transform that did not move at all would pass the checks on bounds and end position; this
  // one rules that out.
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
    // A position equal to its own rounding lies on whole units. The rest position is whole, so the
    // offsets must be whole as well.
    EXPECT_EQ(p, Vector3(std::round(p.x), std::round(p.y), std::round(p.z)));
  }
  EXPECT_EQ(transform.LocalPosition(), Vector3(1, 2, 3));
}

TEST(ShakePath, FadingLegsShrinkAndTheLastPointIsRest) {
  Engine::Random::InitState(7);
  std::vector<Vector3> points;
  ShakePath::Build({1.0f, {2, 2, 2}, 10, 90.0f, true}, points);
  // Ten points a second for one second make ten; the half-second path in the next test has five.
  ASSERT_EQ(points.size(), 10u);
  EXPECT_EQ(points.back(), Vector3::Zero());
  // The last point is left out of the comparison, as it is the return to rest already checked
  // above.
  for (std::size_t i = 1; i + 1 < points.size(); ++i) EXPECT_LT(points[i].Length(), points[i - 1].Length());
  // The first offset has a length of 2 in all. A strength of 2 reached on every axis at once would
  // give about 3.46.
  EXPECT_NEAR(points.front().Length(), 2.0f, 1e-4f);
  EXPECT_EQ(ShakePath::Sample(points, 0.0f), Vector3::Zero());
  EXPECT_EQ(ShakePath::Sample(points, 1.0f), Vector3::Zero());
}

TEST(ShakePath, WithoutRandomnessEachLegTurnsStraightBack) {
  std::vector<Vector3> points;
  ShakePath::Build({0.5f, {1, 1, 1}, 10, 0.0f, false}, points);
  ASSERT_EQ(points.size(), 5u);
  for (std::size_t i = 1; i + 1 < points.size(); ++i) {
    // With neither randomness nor fading, each point is the exact opposite of the one before;
    // fading would keep the direction but shorten the leg.
    EXPECT_LT(Vector3::Distance(points[i], -points[i - 1]), 1e-4f);
  }
}

TEST(ShakePath, TheSameSeedShakesTheSameWayAndAnotherSeedAnotherWay) {
  auto pathFor = [](std::int32_t seed) {
    std::vector<Vector3> points;
    // Building a path draws from the generator and moves it on, so it is seeded again right before
    // each build.
    Engine::Random::InitState(seed);
    ShakePath::Build({0.3f, {1, 1, 1}, 10, 90.0f, true}, points);
    return points;
  };
  const std::vector<Vector3> first = pathFor(42);
  EXPECT_EQ(pathFor(42), first);
  // Every leg but the last (which returns to rest) differs.
  const std::vector<Vector3> other = pathFor(43);
  // The sizes must agree before the points are compared by index, or the loop could read past the
  // end of the shorter path.
  ASSERT_EQ(other.size(), first.size());
  for (std::size_t i = 0; i + 1 < first.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_GT(Vector3::Distance(other[i], first[i]), 1e-3f);
  }
}

}  // namespace
