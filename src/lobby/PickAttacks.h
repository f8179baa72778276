#pragma once

#include <memory>
#include <span>
#include <string>

#include "level/LevelAttacks.h"
#include "level/LevelData.h"
#include "level/analysis/OnsetDetector.h"

namespace Pelk::Vexlo {

// The attacks' part of a pick: the side file beside the song's level cache (AttackFile), read with
// a cached level, and written after a level is made from the onsets the same analysis found. A
// cached level whose side file is missing, torn or foreign gets its attacks from the song's samples
// alone, without its level being analysed again, when the player wants the balls on the music's
// attacks; otherwise it plays at once on its slots and the side file waits for a pick that wants it.
class PickAttacks {
 public:
  // The cached level's saved attacks, or null (the reason logged).
  static std::shared_ptr<const LevelAttacks> Load(const std::string& levelFile, const LevelData& level);
  // Whether a cached level without saved attacks is worth finding them for before the play.
  static bool Wanted();
  // The attacks of `onsets` for `level`.
  static std::shared_ptr<const LevelAttacks> Find(const LevelData& level, std::span<const OnsetDetector::Onset> onsets);
  // Writes them beside the level's cache, once the cache is written; a failed write is logged: the
  // play goes on with them, and they are found again next time.
  static void Save(const std::string& levelFile, const LevelData& level, const LevelAttacks& attacks);
};

}  // namespace Pelk::Vexlo
