/*
 * Takes over a finished slot series and sets its duration and beat count, either counted here or
 * supplied by the caller.
 */
#include "level/LevelData.h"

#include <utility>

#include "platform/core/io/Log.h"
#include "platform/core/io/NumberText.h"

namespace Pelk::Vexlo {

void LevelData::SetLevel(std::vector<float> level) {
  TakeLevel(std::move(level));
  total = 0;
  for (float value : data) {
    if (value != 0.0f) ++total;
  }
}

void LevelData::SetLevel(std::vector<float> level, int beatCount) {
  TakeLevel(std::move(level));
  total = beatCount;
}

void LevelData::TakeLevel(std::vector<float> level) {
  data = std::move(level);
  // At 8 slots per second, 960 slots last 120 s.
  duration = static_cast<float>(data.size()) / static_cast<float>(intervalCount);
  Engine::Log::Info(Engine::NumberText(duration));
}

}  // namespace Pelk::Vexlo
