#include "platform/audio/MusicClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

namespace {

using Engine::MusicClock;
using namespace std::chrono_literals;

// 1,000 frames a second, so a frame is a millisecond; buffers of 10 frames.
constexpr int rate = 1000;
constexpr int buffer = 10;

class MusicClockTest : public testing::Test {
 protected:
  double At(std::chrono::milliseconds since) const { return clock.Position(start + since); }
  void HandOver(std::chrono::milliseconds at, std::int64_t music = buffer) { clock.HandOver(music, start + at); }

  MusicClock clock{rate};
  const MusicClock::TimePoint start = std::chrono::steady_clock::now();
};

TEST_F(MusicClockTest, ItReadsTheStartOfTheLastBufferHandedOverPlusTheTimeSinceButNotPastItsEnd) {
  EXPECT_DOUBLE_EQ(At(0ms), 0.0);
  HandOver(5ms);
  EXPECT_DOUBLE_EQ(At(5ms), 0.0);  // a buffer handed over starts to sound as the one before ends
  EXPECT_DOUBLE_EQ(At(9ms), 0.004);
  EXPECT_DOUBLE_EQ(At(15ms), 0.010);
  EXPECT_DOUBLE_EQ(At(40ms), 0.010);  // the device is late: it holds at the next buffer's start
  HandOver(41ms);
  EXPECT_DOUBLE_EQ(At(41ms), 0.010);
  EXPECT_DOUBLE_EQ(At(40ms), 0.010);  // timed before the hand-over it reports
  EXPECT_DOUBLE_EQ(At(47ms), 0.016);
  // A device that runs fast: the clock follows its buffers, not the time.
  HandOver(48ms);
  HandOver(55ms);
  EXPECT_DOUBLE_EQ(At(55ms), 0.030);
}

TEST_F(MusicClockTest, APauseHoldsTheReadingAndTheResumeGoesOnFromItUpToTheMusicHandedOver) {
  HandOver(0ms);
  clock.Pause(start + 4ms);
  HandOver(10ms, 0);  // silence while paused
  EXPECT_DOUBLE_EQ(At(100ms), 0.004);
  clock.Resume(start + 200ms);
  EXPECT_DOUBLE_EQ(At(203ms), 0.007);
  EXPECT_DOUBLE_EQ(At(220ms), 0.010);
  HandOver(221ms);
  EXPECT_DOUBLE_EQ(At(225ms), 0.014);
}

TEST_F(MusicClockTest, AMoveReadsAtOnceWithinTheTrackAndTheMusicCountsOnFromThere) {
  clock.SetLength(60.0);
  HandOver(0ms);
  clock.Pause(start + 5ms);
  const struct {
    double to;
    double reads;
  } moves[] = {{2.5, 2.5}, {-1.0, 0.0}, {std::nan(""), 0.0}, {90.0, 60.0}, {30.0, 30.0}};
  for (const auto& move : moves) {
    SCOPED_TRACE(move.to);
    clock.MoveTo(move.to);
    EXPECT_DOUBLE_EQ(At(6ms), move.reads);
    EXPECT_DOUBLE_EQ(At(60ms), move.reads);  // and it is no longer paused, but waits for music
  }
  HandOver(100ms);
  EXPECT_DOUBLE_EQ(At(105ms), 30.005);
  clock.MoveTo(0.0);
  clock.Pause(start + 106ms);
  clock.Resume(start + 200ms);
  EXPECT_DOUBLE_EQ(At(300ms), 0.0);
}

TEST_F(MusicClockTest, MusicPastTheTracksLengthIsNotCounted) {
  clock.SetLength(0.025);
  for (int i = 0; i < 5; ++i) HandOver(std::chrono::milliseconds(10 * i));
  EXPECT_DOUBLE_EQ(At(200ms), 0.025);
  clock.SetLength(std::numeric_limits<double>::infinity());
  HandOver(201ms);
  EXPECT_DOUBLE_EQ(At(300ms), 0.035);
}

}  // namespace
