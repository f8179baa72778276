/*
 * Starts a play by filling the GameContext blackboard and then loading the play scene. All three
 * starting calls go through PutSong, which writes or removes every key of the hand-over, so no
 * value of an earlier play is left standing. The board is filled before LoadScene is called,
 * because the scene takes its song from there. Identity reads the same keys back and changes
 * nothing.
 */
#include "lobby/PlayHandOver.h"

#include <filesystem>
#include <utility>

#include "lobby/GameContext.h"
#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {

namespace {

// The song, its level and its attacks (no level: the fallback and its own) and who it is.
void PutSong(const std::string& audioFile, std::optional<std::shared_ptr<LevelData>> level,
             const PlayHandOver::SongIdentity& identity, std::shared_ptr<const LevelAttacks> attacks) {
  auto& board = GameContext::blackboard;
  board.Put(PlayHandOver::key_audio_file, audioFile);
  // An optional that holds a null pointer still counts as a level and is put on the board as null.
  // Only nullopt removes the key; any attacks passed with it are then dropped, since they would
  // belong to another level.
  if (level) {
    board.Put(PlayHandOver::key_level_data, std::move(*level));
    board.Put(PlayHandOver::key_level_attacks, std::move(attacks));
  } else {
    board.Remove(PlayHandOver::key_level_data);
    board.Remove(PlayHandOver::key_level_attacks);
  }
  board.Put(PlayHandOver::key_song_key, identity.contentKey);
  board.Put(PlayHandOver::key_song_title, identity.title);
  board.Put(PlayHandOver::key_song_artist, identity.artist);
  // PlayCells relies on this coming first: it puts its own count after PutSong returns, and a
  // count put earlier would be removed here.
  board.Remove(PlayHandOver::key_play_cells);
}

}  // namespace

void PlayHandOver::Play(Engine::Runtime& runtime, const std::string& audioFile, std::shared_ptr<LevelData> level,
                        const SongIdentity& identity, std::shared_ptr<const LevelAttacks> attacks) {
  PutSong(audioFile, std::move(level), identity, std::move(attacks));
  runtime.LoadScene(play_scene);
}

void PlayHandOver::PlayWithFallbackLevel(Engine::Runtime& runtime, const std::string& audioFile,
                                         const SongIdentity& identity) {
  PutSong(audioFile, std::nullopt, identity, nullptr);
  runtime.LoadScene(play_scene);
}

PlayHandOver::SongIdentity PlayHandOver::Identity() {
  const auto& board = GameContext::blackboard;
  SongIdentity identity{board.Get<std::string>(key_song_key, std::string()),
                        board.Get<std::string>(key_song_title, std::string()),
                        board.Get<std::string>(key_song_artist, std::string())};
  // With no title and the audio file "music/song.mp3" the title becomes "song"; with no audio file
  // either, it stays empty.
  if (identity.title.empty()) {
    identity.title = std::filesystem::path(board.Get<std::string>(key_audio_file, std::string())).stem().string();
  }
  return identity;
}

void PlayHandOver::PlayCells(Engine::Runtime& runtime, std::int32_t count, const std::string& audioFile,
                             std::optional<std::shared_ptr<LevelData>> level, const SongIdentity& identity,
                             std::shared_ptr<const LevelAttacks> attacks) {
  PutSong(audioFile, std::move(level), identity, std::move(attacks));
  GameContext::blackboard.Put(key_play_cells, count);
  runtime.LoadScene(play_scene);
}

}  // namespace Pelk::Vexlo
