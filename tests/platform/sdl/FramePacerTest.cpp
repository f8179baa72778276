/*
 * Feeds clock readings in seconds to a frame pacer and checks the frame times and waits it
 * returns. BeginFrame measures from the previous call, and WaitBeforeNextFrame from the latest
 * one. No test sleeps, since the time is passed in.
 */
#include "platform/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using Engine::Sdl::FramePacer;

TEST(FramePacerTest, FirstFrameTakesTheNominalTimeThenTheMeasuredGap) {
  FramePacer pacer(0.0);
  EXPECT_FLOAT_EQ(pacer.BeginFrame(100.0), FramePacer::first_frame_time);
  EXPECT_FLOAT_EQ(pacer.BeginFrame(100.02), 0.02f);
  EXPECT_FLOAT_EQ(pacer.BeginFrame(100.05), 0.03f);
}

TEST(FramePacerTest, HitchesAreClampedAndABackwardClockGivesZero) {
  struct Case {
    double gap;
    float expected;
  };
  // The first two rows sit just below and exactly on the limit, so an early clamp would show.
  const Case cases[] = {{FramePacer::max_frame_time - 0.001, FramePacer::max_frame_time - 0.001f},
                        {FramePacer::max_frame_time, FramePacer::max_frame_time},
                        {2.0, FramePacer::max_frame_time},
                        {-0.5, 0.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.gap);
    FramePacer pacer(0.0);
    pacer.BeginFrame(10.0);
    EXPECT_NEAR(pacer.BeginFrame(10.0 + c.gap), c.expected, 1e-6);
  }
}

TEST(FramePacerTest, ACapMakesTheLoopWaitOutTheRestOfTheFrame) {
  // Fifty frames a second leave 0.02 s a frame: 0.005 s in, 0.015 s remain, and 0.03 s in the wait
  // is zero, not negative.
  FramePacer capped(50.0);
  EXPECT_DOUBLE_EQ(capped.WaitBeforeNextFrame(0.0), 0.0);
  capped.BeginFrame(1.0);
  EXPECT_NEAR(capped.WaitBeforeNextFrame(1.005), 0.015, 1e-9);
  EXPECT_DOUBLE_EQ(capped.WaitBeforeNextFrame(1.03), 0.0);

  // A cap of zero means no cap, so there is no wait even at the frame's very start.
  FramePacer uncapped(0.0);
  uncapped.BeginFrame(1.0);
  EXPECT_DOUBLE_EQ(uncapped.WaitBeforeNextFrame(1.0), 0.0);
}

}  // namespace
