#include "play/run/RunRules.h"

#include <utility>
#include <vector>

namespace Pelk::Vexlo {
namespace {

// Normal's picks: 3 of 16 beat balls are obstacles (templates 4-7). Easy keeps one of them,
// Hard has 6, spread so no two obstacles come in a row from the sequence alone.
constexpr RunRules::PickSequence normal_picks = {0, 2, 1, 3, 6, 0, 3, 1, 2, 4, 1, 3, 0, 7, 2, 1};
constexpr RunRules::PickSequence easy_picks = {0, 2, 1, 3, 6, 0, 3, 1, 2, 0, 1, 3, 0, 2, 3, 1};
constexpr RunRules::PickSequence hard_picks = {0, 6, 1, 3, 4, 0, 7, 1, 2, 5, 1, 3, 6, 2, 7, 1};

// Easy: more health, a point back for every 8 cuts, and a ball at most every second (8 slots):
// a new player gets time to read each one.
constexpr std::int32_t easy_health = 8;
constexpr std::int32_t easy_cuts_per_health = 8;
constexpr std::int32_t easy_beat_gap = 8;
constexpr std::int32_t normal_health = 5;
// Hard: three touches end the run.
constexpr std::int32_t hard_health = 3;

}  // namespace

RunRules RunRules::For(Difficulty difficulty, bool noFail) {
  RunRules rules;
  rules.difficulty = difficulty;
  rules.noFail = noFail;
  switch (difficulty) {
    case Difficulty::Easy:
      rules.initialHealth = easy_health;
      rules.cutsPerHealth = easy_cuts_per_health;
      rules.minBeatGap = easy_beat_gap;
      rules.pickSequence = easy_picks;
      break;
    case Difficulty::Normal:
      rules.initialHealth = normal_health;
      rules.pickSequence = normal_picks;
      break;
    case Difficulty::Hard:
      rules.initialHealth = hard_health;
      rules.pickSequence = hard_picks;
      break;
  }
  return rules;
}

RunRules RunRules::FromSettings(const PlayerSettings& settings) {
  return For(settings.GetDifficulty(), settings.NoFail());
}

std::shared_ptr<const LevelData> RunRules::Shape(std::shared_ptr<const LevelData> level) const {
  if (!level || minBeatGap <= 0) return level;
  std::vector<float> kept(level->data.size(), 0.0f);
  // No beat kept yet: the first one is always in reach.
  std::size_t last = 0;
  bool any = false;
  for (std::size_t slot = 0; slot < level->data.size(); ++slot) {
    // Whatever the spawner counts as a beat (any value but 0).
    if (level->data[slot] == 0.0f) continue;
    if (any && slot - last < static_cast<std::size_t>(minBeatGap)) continue;
    kept[slot] = level->data[slot];
    last = slot;
    any = true;
  }
  auto thinned = std::make_shared<LevelData>();
  thinned->verstion = level->verstion;
  thinned->SetLevel(std::move(kept));
  return thinned;
}

std::string RunRules::DifficultyName() const { return std::string(PlayerSettings::Name(difficulty)); }

std::string RunRules::RecordName() const { return noFail ? DifficultyName() + "-nofail" : DifficultyName(); }

}  // namespace Pelk::Vexlo
