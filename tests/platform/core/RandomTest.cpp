/*
 * Checks the seeded random generator, whose state is static and shared by all draws. Each test
 * sets the seed first, so its numbers repeat from run to run and do not depend on the tests before
 * it. Besides the limits of each range, the tests check that enough draws really spread over it.
 */
#include "platform/core/math/Random.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

namespace {

using Engine::Random;

TEST(Random, TheSameSeedGivesTheSameSequence) {
  // Integer and float draws alternate, so the comparison covers both kinds and the order in which
  // they use up the shared state.
  auto draw = [] {
    std::vector<float> values;
    for (int i = 0; i < 20; ++i) {
      values.push_back(static_cast<float>(Random::Range(0, 1000)));
      values.push_back(Random::Value());
    }
    return values;
  };
  Random::InitState(2812);
  const std::vector<float> first = draw();
  Random::InitState(2813);
  const std::vector<float> other = draw();
  Random::InitState(2812);
  EXPECT_EQ(draw(), first);
  EXPECT_NE(other, first);
}

TEST(Random, IntegerRangesLeaveOutTheirUpperBound) {
  Random::InitState(7);
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    const int value = Random::Range(5, 10);
    ASSERT_GE(value, 5);
    ASSERT_LT(value, 10);
    seen.insert(value);
  }
  EXPECT_EQ(seen, (std::set<int>{5, 6, 7, 8, 9}));
  // An empty or reversed range has nothing to draw from and returns its first argument.
  EXPECT_EQ(Random::Range(3, 3), 3);
  EXPECT_EQ(Random::Range(4, 2), 4);
  // The widest range: draws reach every eighth of it and never its upper bound.
  constexpr int lowest = std::numeric_limits<int>::min();
  constexpr int highest = std::numeric_limits<int>::max();
  std::set<std::int64_t> eighths;
  for (int i = 0; i < 4000; ++i) {
    const int wide = Random::Range(lowest, highest);
    ASSERT_LT(wide, highest);
    // The difference can reach almost 2^32, too much for an int, so it is taken in 64 bits.
    // Shifting by 29 divides by 2^29: the lowest value gives 0 and the highest one drawn gives 7.
    eighths.insert((std::int64_t{wide} - lowest) >> 29);
  }
  EXPECT_EQ(eighths.size(), 8u);
}

TEST(Random, FloatsStayWithinTheirClosedRange) {
  Random::InitState(11);
  // Both start at the wrong end so that the first draws pull them apart.
  float lowest = 1.0f;
  float highest = 0.0f;
  for (int i = 0; i < 5000; ++i) {
    const float unit = Random::Value();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
    lowest = std::min(lowest, unit);
    highest = std::max(highest, unit);
    const float ranged = Random::Range(-2.0f, 3.0f);
    ASSERT_GE(ranged, -2.0f);
    ASSERT_LE(ranged, 3.0f);
  }
  EXPECT_LT(lowest, 0.01f);
  EXPECT_GT(highest, 0.99f);
  EXPECT_EQ(Random::Range(1.5f, 1.5f), 1.5f);
}

TEST(Random, PointsInsideTheUnitCircleFillIt) {
  Random::InitState(3);
  int outerRing = 0;
  bool quadrants[4] = {};
  for (int i = 0; i < 2000; ++i) {
    const Engine::Vector2 point = Random::InsideUnitCircle();
    ASSERT_LE(point.SqrLength(), 1.0f);
    if (point.Length() > 0.9f) ++outerRing;
    // A negative x adds 1 and a negative y adds 2, so a point with both negative marks index 3.
    quadrants[(point.x < 0 ? 1 : 0) + (point.y < 0 ? 2 : 0)] = true;
  }
  // 19 % of 2000 points is 380. Drawing the radius evenly would crowd the centre and put only
  // about 200 in this ring.
  EXPECT_GT(outerRing, 200);  // about 19 % of the area
  EXPECT_TRUE(quadrants[0] && quadrants[1] && quadrants[2] && quadrants[3]);
}

}  // namespace
