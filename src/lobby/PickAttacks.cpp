/*
 * Keeps the attacks that belong to a level: reads them from the side file, finds them from onsets,
 * and writes them back. The class holds no state, so the level file's path and the level are
 * handed in at each call that needs them.
 */
#include "lobby/PickAttacks.h"

#include <exception>

#include "level/AttackFile.h"
#include "level/analysis/AttackFinder.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/io/Log.h"

namespace Pelk::Vexlo {

std::shared_ptr<const LevelAttacks> PickAttacks::Load(const std::string& levelFile, const LevelData& level) {
  AttackFile::Result side = AttackFile::Read(levelFile, level);
  // A null result is logged as information, not as an error, with the state's name and the reason
  // from the read.
  if (!side.attacks) {
    Engine::Log::Info(std::string("no saved attacks (") + AttackFile::StateName(side.state) + "): " + side.reason);
  }
  return side.attacks;
}

bool PickAttacks::Wanted() { return PlayerSettings().BallsOnAttacks(); }

std::shared_ptr<const LevelAttacks> PickAttacks::Find(const LevelData& level,
                                                      std::span<const OnsetDetector::Onset> onsets) {
  // Made const from the start, so those who share the result can't change it for each other.
  auto attacks = std::make_shared<const LevelAttacks>(AttackFinder::Find(level, onsets));
  Engine::Log::Info("attacks found for " + std::to_string(attacks->AttackCount()) + " of " +
                    std::to_string(attacks->BeatOffsets().size()) + " beats");
  return attacks;
}

void PickAttacks::Save(const std::string& levelFile, const LevelData& level, const LevelAttacks& attacks) {
  // Ends a std::exception here, so a failed write doesn't reach the caller.
  try {
    AttackFile::Write(levelFile, level, attacks);
  } catch (const std::exception& error) {
    Engine::Log::Error(std::string("could not write the attacks beside the level cache: ") + error.what());
  }
}

}  // namespace Pelk::Vexlo
