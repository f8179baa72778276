/*
 * Checks that timers, animations and pooled waits allocate nothing per frame once they are warmed
 * up. A waiting routine and an animation run on one host while a timer is updated by hand, and the
 * allocation count must not change over 200 frames.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "framework/timers/IntervalPool.h"
#include "framework/timers/PelkBehaviourExtension.h"
#include "framework/timers/Timer.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "support/AllocationCount.h"

namespace PelkGame {
namespace {

using VexloTest::AllocationCount;

// Waits intervals from the pool again and again, as a spawner does.
Engine::Routine WaitPooledIntervals(IntervalPool& pool, int& steps) {
  for (;;) {
    // Gives 100, 150 and 200 ms in turn, so the pool needs three entries.
    co_yield pool.Get(100 + 50 * (steps % 3));
    ++steps;
  }
}

TEST(TimersAllocation, AnimationPooledWaitsAndTimerAllocateNothingPerFrame) {
  Engine::Runtime runtime;
  Engine::Component& host = runtime.CreateObject("host").AddComponent<Engine::Component>();
  IntervalPool pool;
  int steps = 0;
  float progress = 0.0f;
  host.StartRoutine(WaitPooledIntervals(pool, steps));
  PelkBehaviourExtension::DoAnimation(
      host, 100.0f, [&progress](float p) { progress = p; }, nullptr);
  Timer timer;
  timer.Start(100.0f);
  // Covers 1 s, more than the 0.45 s of one round of waits.
  for (int i = 0; i < 20; ++i) runtime.Step(0.05f);  // every interval has been made once

  const std::size_t before = AllocationCount();
  for (int i = 0; i < 200; ++i) {
    runtime.Step(0.05f);
    timer.Update(0.05f);
  }
  EXPECT_EQ(AllocationCount() - before, 0u);
  EXPECT_GT(steps, 50);
  // 220 frames of 0.05 s are 11 s of the 100 s animation, so progress ends near 0.11.
  EXPECT_GT(progress, 0.1f);
  EXPECT_EQ(timer.GetStatus(), Timer::status_running);
}

}  // namespace
}  // namespace PelkGame
