#pragma once

#include <memory>
#include <vector>

#include "level/LevelData.h"

namespace Pelk::Vexlo {

// Builds a level another way than LevelBuilder's own picks: from the loudness of every analysed
// frame (LevelBuilder::GetFrameLoudness), with one of LevelData's beat strategies.
class StrategyLevelBuilder {
 public:
  // The level of the current version that `strategy` makes of the series (LevelData::SetOrigionData,
  // which throws std::out_of_range for a strategy outside 0 to beat_strategy_count - 1), or none
  // when no slot holds a beat that would be played: a series of 8 values or fewer, or beats only on
  // silent slots. Logs what SetOrigionData logs, then which slots hold beats.
  static std::shared_ptr<LevelData> Build(std::vector<float> frameLoudness, int strategy);
};

}  // namespace Pelk::Vexlo
