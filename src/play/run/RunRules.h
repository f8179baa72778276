#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "level/LevelData.h"
#include "lobby/PlayerSettings.h"

namespace Pelk::Vexlo {

// What a difficulty changes in a run: the health it starts with and how cuts earn it back, how
// many of the level's beats come as balls, how often a ball is an obstacle, and whether the run
// ends when health runs out. Normal is the game as the level and the scene give it.
struct RunRules {
  using Difficulty = PlayerSettings::Difficulty;

  // Sixteen template picks, read round and round (0-3 marked balls, 4-7 obstacles, lanes left,
  // top, right, bottom).
  using PickSequence = std::array<std::uint8_t, 16>;

  Difficulty difficulty = Difficulty::Normal;
  // Health at 0 or below does not end the run; it goes on to the song's end.
  bool noFail = false;
  std::int32_t initialHealth = 5;
  // Every this many cuts give one health back, up to initialHealth; 0: none.
  std::int32_t cutsPerHealth = 0;
  // Kept beats lie at least this many slots apart; 0 keeps the level as it is.
  std::int32_t minBeatGap = 0;
  PickSequence pickSequence{};

  static RunRules For(Difficulty difficulty, bool noFail);
  // The player's choice from the settings.
  static RunRules FromSettings(const PlayerSettings& settings);

  // The level a run of these rules plays: the same one when nothing is thinned, else a copy
  // keeping each beat that lies at least minBeatGap slots after the last one kept.
  std::shared_ptr<const LevelData> Shape(std::shared_ptr<const LevelData> level) const;
  // "easy", "normal", "hard".
  std::string DifficultyName() const;
  // The name under which best scores are kept: a no-fail run never competes with a real one
  // ("easy-nofail").
  std::string RecordName() const;
};

}  // namespace Pelk::Vexlo
