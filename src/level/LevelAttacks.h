#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "level/LevelData.h"

namespace Pelk::Vexlo {

// When each beat of a level meets the figure, where the music's attacks move it off its slot's
// start; the level itself stays as it is. One entry per beat, in slot order: the attack's offset
// from the slot's start in microseconds, from 1/8 s before to 2/8 s after it, or none for a beat
// whose sound has no attack that stands out. Arrivals never go back from one beat to the next.
class LevelAttacks {
 public:
  using Offset = std::optional<std::int32_t>;

  static constexpr std::int32_t earliest_us = -125000;
  static constexpr std::int32_t latest_us = 250000;

  // No beat moved: every ball meets the figure at its slot's start.
  LevelAttacks() = default;
  // Throws std::invalid_argument when the count is not the level's beat count, an offset lies
  // outside the reach, or an arrival comes before the one of an earlier beat.
  LevelAttacks(const LevelData& level, std::vector<Offset> beatOffsets);

  const std::vector<Offset>& BeatOffsets() const { return beatOffsets; }
  // Seconds from the slot's start to the moment its ball meets the figure: 0 for a slot without a
  // beat, a beat without an attack, or a slot beyond the level.
  double ArrivalOffset(int slot) const;
  // How many beats have an attack.
  int AttackCount() const;

 private:
  std::vector<Offset> beatOffsets;
  // Seconds, per slot of the level.
  std::vector<double> slotOffsets;
};

}  // namespace Pelk::Vexlo
