#pragma once

#include <optional>

#include "platform/core/time/MonotonicClock.h"

namespace Pelk::Vexlo {

// The spawner's elapsed time. It moves with the monotonic clock, leaves paused spans out and,
// while a song plays, is drawn smoothly toward where the song says it should stand, because sound
// cards keep their own pace, not the system clock's. It never runs back; a clock reading earlier
// than the last one counts as no time.
class SpawnClock {
 public:
  using TimePoint = Engine::MonotonicClock::TimePoint;

  // Seconds in which the clock closes about two thirds of a gap to the song: short enough that a
  // sound card running 1% off the system clock leaves it half a millisecond off, long enough to
  // smooth out the wobble of a frame's reading.
  static constexpr double follow_seconds = 0.05;

  // Elapsed time 0 at `now`, running.
  void Start(TimePoint now);
  // The clock at `now`. songTarget: where the song's position puts the clock, while a song plays;
  // without one the clock goes on at the monotonic clock's pace from where it stands.
  double Advance(TimePoint now, std::optional<double> songTarget);
  // Time from the pause to the resume does not count.
  void SetPaused(bool paused, TimePoint now);
  bool IsPaused() const { return paused; }
  double Elapsed() const { return elapsed; }

 private:
  TimePoint last{};
  double elapsed = 0.0;
  bool paused = false;
};

}  // namespace Pelk::Vexlo
