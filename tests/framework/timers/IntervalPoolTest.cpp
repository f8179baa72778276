/*
 * Checks that a pool keyed by milliseconds hands out one wait object per interval, measured in
 * seconds.
 */
#include "framework/timers/IntervalPool.h"

#include <gtest/gtest.h>

namespace PelkGame {
namespace {

TEST(IntervalPoolTest, OneWaitPerInterval) {
  IntervalPool pool;
  const Engine::WaitForSeconds& quarter = pool.Get(250);
  EXPECT_EQ(&pool.Get(250), &quarter);
  EXPECT_FLOAT_EQ(quarter.Seconds(), 0.25f);
  EXPECT_NE(&pool.Get(125), &quarter);
  EXPECT_FLOAT_EQ(pool.Get(125).Seconds(), 0.125f);
  // Adding 125 must not have moved the wait for 250.
  EXPECT_EQ(&pool.Get(250), &quarter);
  EXPECT_FLOAT_EQ(pool.Get(0).Seconds(), 0.0f);
}

}  // namespace
}  // namespace PelkGame
