#include "level/analysis/StrategyLevelBuilder.h"

#include <algorithm>
#include <utility>

#include "level/LevelHeader.h"

namespace Pelk::Vexlo {

std::shared_ptr<LevelData> StrategyLevelBuilder::Build(std::vector<float> frameLoudness, int strategy) {
  auto level = std::make_shared<LevelData>();
  level->verstion = LevelHeader::current_version;
  level->SetOrigionData(std::move(frameLoudness), strategy);
  LevelData::LogData1(level->data);
  // A beat of 0 is placed in a silent window but never played.
  if (std::none_of(level->data.begin(), level->data.end(), [](float value) { return value != 0.0f; })) {
    return nullptr;
  }
  return level;
}

}  // namespace Pelk::Vexlo
