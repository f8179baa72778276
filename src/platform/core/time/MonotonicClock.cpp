/*
 * Answers with the frozen moment or with the steady clock plus the offset that Unfreeze sets.
 */
#include "platform/core/time/MonotonicClock.h"

namespace Engine {

MonotonicClock::TimePoint MonotonicClock::Now() const {
  return frozen ? frozenAt : std::chrono::steady_clock::now() + offset;
}

double MonotonicClock::SecondsSince(TimePoint since) const {
  return std::chrono::duration<double>(Now() - since).count();
}

void MonotonicClock::Freeze(TimePoint at) {
  frozenAt = at;
  frozen = true;
}

void MonotonicClock::Advance(Duration by) {
  if (!frozen) Freeze(Now());
  if (by > Duration::zero()) frozenAt += by;
}

void MonotonicClock::Unfreeze() {
  if (!frozen) return;
  const TimePoint real = std::chrono::steady_clock::now();
  // Frozen 5 seconds ahead of the steady clock, the offset becomes 5 seconds; frozen behind it,
  // the offset is zero and the reading moves forward to real time.
  offset = frozenAt > real ? frozenAt - real : Duration::zero();
  frozen = false;
}

}  // namespace Engine
