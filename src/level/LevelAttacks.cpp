/*
 * Pairs the n-th nonzero slot of a level with the n-th offset and spreads the offsets, turned into
 * seconds, over a per-slot table. ArrivalOffset then needs only a lookup, and slots without a beat
 * keep their initial 0.
 */
#include "level/LevelAttacks.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace Pelk::Vexlo {

LevelAttacks::LevelAttacks(const LevelData& level, std::vector<Offset> offsets)
    : beatOffsets(std::move(offsets)), slotOffsets(level.data.size(), 0.0) {
  std::size_t beat = 0;
  double lastArrival = 0.0;
  for (std::size_t slot = 0; slot < level.data.size(); ++slot) {
    if (level.data[slot] == 0.0f) continue;
    // With too few offsets the walk stops here, and the count check below throws.
    if (beat == beatOffsets.size()) break;
    const Offset& offset = beatOffsets[beat++];
    if (offset && (*offset < earliest_us || *offset > latest_us)) {
      throw std::invalid_argument("attack offset " + std::to_string(*offset) + " us lies outside the reach");
    }
    slotOffsets[slot] = offset ? static_cast<double>(*offset) * 1e-6 : 0.0;
    const double arrival = static_cast<double>(slot) / level.GetIntervalCount() + slotOffsets[slot];
    // At 8 slots per second, slot 4 with 250000 arrives at 0.75 s and slot 5 with -125000 at 0.5
    // s, which throws; equal arrivals pass. The first beat is exempt because it may arrive before
    // 0.
    if (beat > 1 && arrival < lastArrival) throw std::invalid_argument("attacks out of order");
    lastArrival = arrival;
  }
  std::size_t beats = 0;
  for (const float value : level.data) beats += value != 0.0f ? 1 : 0;
  if (beats != beatOffsets.size()) {
    throw std::invalid_argument(std::to_string(beatOffsets.size()) + " attacks for a level of " +
                                std::to_string(beats) + " beats");
  }
}

double LevelAttacks::ArrivalOffset(int slot) const {
  if (slot < 0 || static_cast<std::size_t>(slot) >= slotOffsets.size()) return 0.0;
  return slotOffsets[static_cast<std::size_t>(slot)];
}

int LevelAttacks::AttackCount() const {
  int count = 0;
  for (const Offset& offset : beatOffsets) count += offset ? 1 : 0;
  return count;
}

}  // namespace Pelk::Vexlo
