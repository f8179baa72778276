#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/singletons/AudioItem.h"
#include "framework/singletons/MonoSingleton.h"
#include "platform/audio/SoundEmitter.h"
#include "platform/core/object/Handle.h"

namespace PelkGame::Framework {

// The app's short sound effects, played by key through one sound emitter on its own object.
class SimpleGameAudios : public MonoSingleton<SimpleGameAudios> {
 public:
  // Set in the scene; read once, when the instance is set up.
  std::vector<AudioItem> audioItems;
  // While true nothing is played.
  bool mute = false;

  // Plays the clip under key once at full volume, over any sounds already playing. A key that is
  // not configured plays nothing, silently; so does every key before the instance is set up.
  void PlayOneShot(std::string_view key);

 protected:
  // Adds the emitter and reads audioItems, decoding each clip kept ahead of its first play. A key
  // held twice keeps its first clip; an empty key and an item without a clip are skipped. Each of
  // these is logged.
  void GameSetup() override;

 private:
  std::map<std::string, std::shared_ptr<const Engine::AudioClip>, std::less<>> dic;
  Engine::Handle<Engine::SoundEmitter> source;
};

}  // namespace PelkGame::Framework
