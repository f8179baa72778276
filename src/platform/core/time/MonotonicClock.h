#pragma once

#include <chrono>

namespace Engine {

// Steady time for measuring intervals (a spawner's schedule, a double press, the music clock's
// hand-overs): never set back, unaffected by changes to the system's date, game time, the time
// scale or pauses. It reads the steady clock unless a test has frozen it, after which it moves
// only when told to.
class MonotonicClock {
 public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::steady_clock::duration;

  TimePoint Now() const;
  // Seconds from `since` to now.
  double SecondsSince(TimePoint since) const;

  // From now on Now() is `at`, moved only by Advance.
  void Freeze(TimePoint at);
  // Freezes the clock where it stands first when it runs. A negative step is ignored, so the
  // clock never goes back.
  void Advance(Duration by);
  // Back to the steady clock, never earlier than the frozen reading.
  void Unfreeze();
  bool IsFrozen() const { return frozen; }

 private:
  bool frozen = false;
  TimePoint frozenAt;
  // Added to the steady clock after an unfreeze, so a clock advanced past real time does not
  // jump back when it runs again.
  Duration offset{};
};

}  // namespace Engine
