/*
 * Walks the beats and the time-ordered onsets forward together, choosing for each beat the
 * strongest onset in a window around its slot's start. The arrival of one beat limits the choice
 * for the next.
 */
#include "level/analysis/AttackFinder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace Pelk::Vexlo {

LevelAttacks AttackFinder::Find(const LevelData& level, std::span<const OnsetDetector::Onset> onsets) {
  std::vector<LevelAttacks::Offset> offsets;
  auto next = onsets.begin();
  // Lies before the first window's start, so it rules out no onset there.
  double lastArrival = -1.0;
  for (std::size_t slot = 0; slot < level.data.size(); ++slot) {
    if (level.data[slot] == 0.0f) continue;
    const double start = static_cast<double>(slot) / level.GetIntervalCount();
    const double from = start + LevelAttacks::earliest_us * 1e-6;
    const double to = start + LevelAttacks::latest_us * 1e-6;
    // Window starts only grow, so the search resumes at the last position. It does not skip the
    // chosen onset, since windows overlap: starts 2.0 and 2.125 give 1.875 to 2.25 and 2.0 to
    // 2.375.
    next = std::lower_bound(next, onsets.end(), from,
                            [](const OnsetDetector::Onset& onset, double at) { return onset.seconds < at; });
    const OnsetDetector::Onset* strongest = nullptr;
    for (auto it = next; it != onsets.end() && it->seconds <= to; ++it) {
      if (it->seconds <= lastArrival) continue;
      // The strict comparison keeps the earliest of equally strong onsets.
      if (!strongest || it->strength > strongest->strength) strongest = &*it;
    }
    LevelAttacks::Offset offset;
    if (strongest) {
      const auto us = static_cast<std::int32_t>(std::lround((strongest->seconds - start) * 1e6));
      offset = std::clamp(us, LevelAttacks::earliest_us, LevelAttacks::latest_us);
    }
    // Beats without an onset add an empty entry, keeping the list at one entry per beat, in slot
    // order.
    offsets.push_back(offset);
    lastArrival = start + (offset ? *offset * 1e-6 : 0.0);
  }
  return LevelAttacks(level, std::move(offsets));
}

}  // namespace Pelk::Vexlo
