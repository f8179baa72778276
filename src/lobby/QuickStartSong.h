#pragma once

#include <memory>
#include <optional>
#include <string>

#include "level/LevelAttacks.h"
#include "level/LevelData.h"
#include "lobby/PlayHandOver.h"

namespace Pelk::Vexlo {

class RecentSongs;

// The song a quick start (the random and the custom game) plays, so it is never silent: one at
// random from the songs remembered whose file is still there and whose level is cached (the
// level and its attacks read from the cache; a cache cut short or replaced since its attacks were
// found is passed over), else the demo song with the fallback level, which is the demo's.
struct QuickStartSong {
  using LevelFileOf = std::string (*)(const std::string& contentKey);

  std::string file;
  // None: the play scene's fallback level.
  std::optional<std::shared_ptr<LevelData>> level;
  // The cached level's attacks; null when none were kept.
  std::shared_ptr<const LevelAttacks> attacks;
  PlayHandOver::SongIdentity identity;

  // `levelFileOf` names a content key's level cache. The choice is the engine's random generator's.
  static QuickStartSong Pick(const RecentSongs& songs, const std::string& demoSongFile, LevelFileOf levelFileOf);
};

}  // namespace Pelk::Vexlo
