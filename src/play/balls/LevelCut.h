#pragma once

#include <cstdint>
#include <memory>

#include "level/LevelData.h"

namespace Pelk::Vexlo {

// A quick start's run of a given number of balls: the level up to and with its count-th beat, so
// the spawner ends the run after that ball as it ends a level, and the result follows.
class LevelCut {
 public:
  // The first `count` beats' part of the level; the level itself for a count below 1 or at least
  // its beats.
  static std::shared_ptr<const LevelData> FirstBeats(std::shared_ptr<const LevelData> level, std::int32_t count);
};

}  // namespace Pelk::Vexlo
