#include "lobby/PlayHandOver.h"

#include <utility>

#include "lobby/GameContext.h"
#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {

void PlayHandOver::Play(Engine::Runtime& runtime, const std::string& audioFile, std::shared_ptr<LevelData> level) {
  GameContext::blackboard.Put(key_audio_file, audioFile);
  GameContext::blackboard.Put(key_level_data, std::move(level));
  runtime.LoadScene(play_scene);
}

void PlayHandOver::PlayWithFallbackLevel(Engine::Runtime& runtime, const std::string& audioFile) {
  GameContext::blackboard.Put(key_audio_file, audioFile);
  GameContext::blackboard.Remove(key_level_data);
  runtime.LoadScene(play_scene);
}

void PlayHandOver::PlayCells(Engine::Runtime& runtime, std::int32_t count) {
  GameContext::blackboard.Put(key_play_cells, count);
  runtime.LoadScene(play_scene);
}

}  // namespace Pelk::Vexlo
