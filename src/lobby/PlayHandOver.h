#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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
  // How many balls a quick start plays (std::int32_t).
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

  // Leaves the song and its level on the blackboard and loads the play scene. A null level is
  // handed on as it is: the play scene says there is no level to play.
  // Every call writes the whole identity, so nothing of an earlier song lingers.
  static void Play(Engine::Runtime& runtime, const std::string& audioFile, std::shared_ptr<LevelData> level,
                   const SongIdentity& identity = {});
  // The song alone: the play scene plays its fallback level with it.
  static void PlayWithFallbackLevel(Engine::Runtime& runtime, const std::string& audioFile,
                                    const SongIdentity& identity = {});
  // What the last play was handed; the title falls back to the song's file name without its
  // extension.
  static SongIdentity Identity();
  static void PlayCells(Engine::Runtime& runtime, std::int32_t count);
};

}  // namespace Pelk::Vexlo
