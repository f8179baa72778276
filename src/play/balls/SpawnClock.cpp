/*
 * Advance adds the time since the last reading, and SetPaused calls it before a pause so the span
 * up to then is kept.
 */
#include "play/balls/SpawnClock.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Pelk::Vexlo {

void SpawnClock::Start(TimePoint now) {
  last = now;
  elapsed = 0.0;
  paused = false;
}

double SpawnClock::Advance(TimePoint now, std::optional<double> songTarget) {
  const double step = std::max(0.0, std::chrono::duration<double>(now - last).count());
  last = now;
  if (paused) return elapsed;
  double next = elapsed + step;
  // Closes the same share of the gap per second at any frame rate: a 50 ms step closes 63%, a zero
  // step nothing.
  if (songTarget) next += (*songTarget - next) * (1.0 - std::exp(-step / follow_seconds));
  elapsed = std::max(elapsed, next);
  return elapsed;
}

void SpawnClock::SetPaused(bool value, TimePoint now) {
  if (value == paused) return;
  if (value) Advance(now, std::nullopt);
  paused = value;
  last = now;
}

}  // namespace Pelk::Vexlo
