#pragma once

#include <chrono>

#include "platform/core/time/LocalDateTime.h"

namespace Engine {

// Real time, independent of game time, time scale and pauses. It reads the system clock unless a
// test has frozen it, after which it moves only when told to.
class WallClock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  TimePoint Now() const;
  LocalDateTime LocalNow() const { return ToLocal(Now()); }

  // From now on Now() is `at`, moved only by Advance.
  void Freeze(TimePoint at);
  void Advance(std::chrono::system_clock::duration by);
  // Back to the system clock.
  void Unfreeze() { frozen = false; }
  bool IsFrozen() const { return frozen; }

  // Conversions in the local time zone.
  static LocalDateTime ToLocal(TimePoint at);
  static TimePoint FromLocal(const LocalDateTime& local);

 private:
  bool frozen = false;
  TimePoint frozenAt;
};

}  // namespace Engine
