/*
 * Chooses the song for a quick start. It gathers the remembered songs whose audio file and cached
 * level both exist, then draws from them at random until one's level can be used. If none is left,
 * the demo song is returned without a level.
 */
#include "lobby/QuickStartSong.h"

#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "level/AttackFile.h"
#include "level/LevelFile.h"
#include "level/LevelFileError.h"
#include "lobby/PickAttacks.h"
#include "lobby/RecentSongs.h"
#include "platform/core/io/Log.h"
#include "platform/core/math/Random.h"

namespace Pelk::Vexlo {

namespace fs = std::filesystem;

QuickStartSong QuickStartSong::Pick(const RecentSongs& songs, const std::string& demoSongFile,
                                    LevelFileOf levelFileOf) {
  std::vector<RecentSongs::Song> playable;
  for (RecentSongs::Song& song : songs.Newest()) {
    // With an error_code, is_regular_file returns false instead of throwing, so a path that cannot
    // be examined just leaves its song out.
    std::error_code error;
    if (fs::is_regular_file(song.file, error) && fs::is_regular_file(levelFileOf(song.contentKey), error))
      playable.push_back(std::move(song));
  }
  // In a random order until one's level reads.
  while (!playable.empty()) {
    const auto at = static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(playable.size())));
    RecentSongs::Song song = std::move(playable[at]);
    // Taken out before the checks below, so a song that fails one is not drawn again and the loop
    // ends.
    playable.erase(playable.begin() + static_cast<std::ptrdiff_t>(at));
    const std::string levelFile = levelFileOf(song.contentKey);
    if (AttackFile::Contradicts(levelFile)) continue;
    try {
      auto level = std::make_shared<LevelData>(LevelFile::Read(levelFile));
      if (level->data.empty()) continue;
      std::shared_ptr<const LevelAttacks> attacks = PickAttacks::Load(levelFile, *level);
      return {song.file, std::move(level), std::move(attacks), {song.contentKey, song.title, song.artist}};
    } catch (const LevelFileError& error) {
      Engine::Log::Warning(std::string("quick start: the cached level does not read: ") + error.what());
    }
  }
  // This is nullopt and not a null pointer, since PlayHandOver picks the fallback level for
  // nullopt alone.
  return {demoSongFile, std::nullopt, nullptr, {}};
}

}  // namespace Pelk::Vexlo
