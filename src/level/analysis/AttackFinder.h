#pragma once

#include <span>

#include "level/LevelAttacks.h"
#include "level/LevelData.h"
#include "level/analysis/OnsetDetector.h"

namespace Pelk::Vexlo {

// Gives each beat of a level the attack its sound belongs to: the strongest onset from its slot's
// start less 1/8 s to its start plus 2/8 s (a beat's frame is often the quieter one just before
// the attack), later than the arrival of the beat before; none when no onset lies there.
class AttackFinder {
 public:
  // `onsets` in time order.
  static LevelAttacks Find(const LevelData& level, std::span<const OnsetDetector::Onset> onsets);
};

}  // namespace Pelk::Vexlo
