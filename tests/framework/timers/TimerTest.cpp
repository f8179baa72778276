/*
 * Tests a timer driven by explicit updates, without a runtime. Start sets the target and lifts the
 * pause, updates add time, and progress is the passed time over the target, capped at 1. The
 * status lags behind: the update that reaches the target leaves it running, the next one marks it
 * completed and the one after that completed over.
 */
#include "framework/timers/Timer.h"

#include <gtest/gtest.h>

#include <array>

namespace PelkGame {
namespace {

TEST(TimerTest, StartTwoWithHalfSecondUpdatesPassesEachStatus) {
  struct Expected {
    int status;
    float progress;
    bool complete;
  };
  // Each row is the state after one more 0.5 s update. The fourth reaches 2 s, so the timer is
  // complete while its status still reads running.
  const std::array<Expected, 6> afterUpdate{{
      {Timer::status_running, 0.25f, false},
      {Timer::status_running, 0.5f, false},
      {Timer::status_running, 0.75f, false},
      {Timer::status_running, 1.0f, true},
      {Timer::status_completed, 1.0f, true},
      {Timer::status_completed_over, 1.0f, true},
  }};
  Timer timer;
  timer.Start(2.0f);
  EXPECT_EQ(timer.GetStatus(), Timer::status_idle);
  for (std::size_t i = 0; i < afterUpdate.size(); ++i) {
    SCOPED_TRACE(i + 1);
    timer.Update(0.5f);
    EXPECT_EQ(timer.GetStatus(), afterUpdate[i].status);
    EXPECT_FLOAT_EQ(timer.GetProgress(), afterUpdate[i].progress);
    EXPECT_EQ(timer.IsCoomplete(), afterUpdate[i].complete);
  }
  // Further updates do not move the status past this one.
  timer.Update(0.5f);
  EXPECT_EQ(timer.GetStatus(), Timer::status_completed_over);
}

TEST(TimerTest, FramesThatOvershootTheTargetNeverTakeProgressAboveOne) {
  // 0.3 s frames against 1 s: the fourth update passes 1.2 s.
  Timer timer;
  timer.Start(1.0f);
  float progress = 0.0f;
  for (int update = 1; update <= 6; ++update) {
    SCOPED_TRACE(update);
    timer.Update(0.3f);
    EXPECT_LE(timer.GetProgress(), 1.0f);
    EXPECT_GE(timer.GetProgress(), progress);
    progress = timer.GetProgress();
  }
  EXPECT_FLOAT_EQ(progress, 1.0f);
  EXPECT_TRUE(timer.IsCoomplete());
}

TEST(TimerTest, ANewTimerDoesNotAdvanceUntilStarted) {
  Timer timer;
  // A target alone does not lift the pause a new timer begins with, so the update below is
  // ignored.
  timer.SetTargetDuration(1.0f);
  EXPECT_TRUE(timer.IsPause());
  timer.Update(0.5f);
  EXPECT_EQ(timer.GetStatus(), Timer::status_idle);
  EXPECT_FLOAT_EQ(timer.GetProgress(), 0.0f);
}

TEST(TimerTest, AZeroTargetStaysIdleAndIsCompleteWithoutDividingByZero) {
  Timer timer;
  timer.Start(0.0f);
  // No time has to pass to reach a zero target, so the timer is complete while its progress still
  // reads 0.
  EXPECT_TRUE(timer.IsCoomplete());
  EXPECT_FLOAT_EQ(timer.GetProgress(), 0.0f);
  for (int i = 0; i < 5; ++i) timer.Update(0.5f);
  EXPECT_EQ(timer.GetStatus(), Timer::status_idle);
  EXPECT_FLOAT_EQ(timer.GetProgress(), 1.0f);
  timer.Restar();
  EXPECT_FLOAT_EQ(timer.GetProgress(), 0.0f);
}

TEST(TimerTest, PauseFreezesPassAndStatus) {
  Timer timer;
  timer.Start(2.0f);
  timer.Update(0.5f);
  timer.Pause(true);
  // Ignored while paused: 0.5 s of 2 s stays at 0.25, and the update after resuming brings 0.5.
  timer.Update(0.5f);
  EXPECT_FLOAT_EQ(timer.GetProgress(), 0.25f);
  EXPECT_EQ(timer.GetStatus(), Timer::status_running);
  timer.Pause(false);
  timer.Update(0.5f);
  EXPECT_FLOAT_EQ(timer.GetProgress(), 0.5f);
}

TEST(TimerTest, RestarKeepsTheTargetAndCountsFromZero) {
  Timer timer;
  timer.Start(1.0f);
  // Two updates reach 1 s, the third gives completed and the fourth completed over.
  for (int i = 0; i < 4; ++i) timer.Update(0.5f);
  ASSERT_EQ(timer.GetStatus(), Timer::status_completed_over);
  timer.Restar();
  EXPECT_EQ(timer.GetStatus(), Timer::status_idle);
  EXPECT_FALSE(timer.IsCoomplete());
  timer.Update(0.5f);
  EXPECT_FLOAT_EQ(timer.GetProgress(), 0.5f);
}

TEST(TimerTest, ACompletedTimerGivenMoreTargetKeepsCountingAsCompleted) {
  Timer timer;
  timer.Start(1.0f);
  for (int i = 0; i < 3; ++i) timer.Update(0.5f);
  ASSERT_EQ(timer.GetStatus(), Timer::status_completed);
  timer.SetTargetDuration(2.0f);
  // The third update above changed the status and added no time, so 1 s has passed here. This one
  // finds 1 s short of the new 2 s target and adds 0.5 s: 1.5 of 2 is 0.75.
  timer.Update(0.5f);
  EXPECT_EQ(timer.GetStatus(), Timer::status_completed);
  EXPECT_FLOAT_EQ(timer.GetProgress(), 0.75f);
  // Puts the passed time at the target, so the next update finds it reached and moves the status
  // on.
  timer.SetPassDuration(2.0f);
  timer.Update(0.5f);
  EXPECT_EQ(timer.GetStatus(), Timer::status_completed_over);
}

}  // namespace
}  // namespace PelkGame
