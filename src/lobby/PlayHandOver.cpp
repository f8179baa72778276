#include "lobby/PlayHandOver.h"

#include <filesystem>
#include <utility>

#include "lobby/GameContext.h"
#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {

namespace {

void PutIdentity(const PlayHandOver::SongIdentity& identity) {
  GameContext::blackboard.Put(PlayHandOver::key_song_key, identity.contentKey);
  GameContext::blackboard.Put(PlayHandOver::key_song_title, identity.title);
  GameContext::blackboard.Put(PlayHandOver::key_song_artist, identity.artist);
}

}  // namespace

void PlayHandOver::Play(Engine::Runtime& runtime, const std::string& audioFile, std::shared_ptr<LevelData> level,
                        const SongIdentity& identity) {
  GameContext::blackboard.Put(key_audio_file, audioFile);
  GameContext::blackboard.Put(key_level_data, std::move(level));
  PutIdentity(identity);
  runtime.LoadScene(play_scene);
}

void PlayHandOver::PlayWithFallbackLevel(Engine::Runtime& runtime, const std::string& audioFile,
                                         const SongIdentity& identity) {
  GameContext::blackboard.Put(key_audio_file, audioFile);
  GameContext::blackboard.Remove(key_level_data);
  PutIdentity(identity);
  runtime.LoadScene(play_scene);
}

PlayHandOver::SongIdentity PlayHandOver::Identity() {
  const auto& board = GameContext::blackboard;
  SongIdentity identity{board.Get<std::string>(key_song_key, std::string()),
                        board.Get<std::string>(key_song_title, std::string()),
                        board.Get<std::string>(key_song_artist, std::string())};
  if (identity.title.empty()) {
    identity.title = std::filesystem::path(board.Get<std::string>(key_audio_file, std::string())).stem().string();
  }
  return identity;
}

void PlayHandOver::PlayCells(Engine::Runtime& runtime, std::int32_t count) {
  GameContext::blackboard.Put(key_play_cells, count);
  runtime.LoadScene(play_scene);
}

}  // namespace Pelk::Vexlo
