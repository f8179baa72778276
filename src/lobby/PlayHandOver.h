#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "level/LevelAttacks.h"
#include "level/LevelData.h"

namespace Engine {
class Runtime;
}

namespace Pelk::Vexlo {

// The contract between the lobby and the play scene: the scenes' paths, the blackboard keys the
// lobby writes and the play scene reads, and the calls that start a play. Whoever starts a play
// (the lobby, the command line) goes through these calls, so the play scene finds the same keys
// whatever road led to it.
struct PlayHandOver {
  static constexpr std::string_view lobby_scene = "Vexlo/Scenes/Lobby";
  static constexpr std::string_view play_scene = "Vexlo/Scenes/Vexlo";
  // The song to play (std::string).
  static constexpr std::string_view key_audio_file = "audio_file";
  // The level (std::shared_ptr<LevelData>); absent, the play scene plays its fallback level.
  static constexpr std::string_view key_level_data = "level_data";
  // When each beat's ball meets the figure (std::shared_ptr<const LevelAttacks>), found in the
  // song's sound for its level; absent or empty, the balls keep their slots' starts.
  static constexpr std::string_view key_level_attacks = "level_attacks";
  // How many balls a quick start plays (std::int32_t); below 1, or absent, the whole level.
  static constexpr std::string_view key_play_cells = "play_cells";
  // Who the song is (std::string each, empty when not known): its content key, the name of its
  // level cache and of everything kept per song; its title and artist as its tags give them.
  static constexpr std::string_view key_song_key = "song_key";
  static constexpr std::string_view key_song_title = "song_title";
  static constexpr std::string_view key_song_artist = "song_artist";

  struct SongIdentity {
    std::string contentKey;
    std::string title;
    std::string artist;
  };

  // Leaves the song, its level and the level's attacks (may be null) on the blackboard and loads
  // the play scene. A null level is handed on as it is: the play scene says there is no level to
  // play. Every call writes the whole identity and the attacks, so nothing of an earlier song
  // lingers, and plays the whole level (an earlier quick start's count goes).
  static void Play(Engine::Runtime& runtime, const std::string& audioFile, std::shared_ptr<LevelData> level,
                   const SongIdentity& identity = {}, std::shared_ptr<const LevelAttacks> attacks = nullptr);
  // The song alone: the play scene plays its fallback level, with the fallback's attacks, with it.
  static void PlayWithFallbackLevel(Engine::Runtime& runtime, const std::string& audioFile,
                                    const SongIdentity& identity = {});
  // What the last play was handed; the title falls back to the song's file name without its
  // extension.
  static SongIdentity Identity();
  // A quick start: as Play, or as PlayWithFallbackLevel when there is no level, lasting `count`
  // balls.
  static void PlayCells(Engine::Runtime& runtime, std::int32_t count, const std::string& audioFile,
                        std::optional<std::shared_ptr<LevelData>> level, const SongIdentity& identity = {},
                        std::shared_ptr<const LevelAttacks> attacks = nullptr);
};

}  // namespace Pelk::Vexlo
