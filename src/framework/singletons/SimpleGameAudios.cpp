/*
 * Builds a key-to-clip table once at setup; each later play request is a lookup in that table,
 * with the clip found handed to the emitter.
 */
#include "framework/singletons/SimpleGameAudios.h"

#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"

namespace PelkGame::Framework {

void SimpleGameAudios::GameSetup() {
  source = GetGameObject().AddComponent<Engine::SoundEmitter>();
  for (const AudioItem& item : audioItems) {
    if (item.key.empty()) {
      Engine::Log::Warning("SimpleGameAudios: skipped a sound with an empty key");
    } else if (!item.clip) {
      Engine::Log::Warning("SimpleGameAudios: skipped the sound \"" + item.key + "\", it has no clip");
    } else if (!dic.emplace(item.key, item.clip).second) {
      // emplace leaves an existing entry untouched, so of two items keyed "win" the second is
      // logged and its clip is not preloaded.
      Engine::Log::Warning("SimpleGameAudios: the sound key \"" + item.key + "\" is held twice; the first is kept");
    } else {
      source->Preload(*item.clip);
    }
  }
}

void SimpleGameAudios::PlayOneShot(std::string_view key) {
  if (mute || !source) return;
  // The map's std::less<> lets it search by string_view without building a std::string.
  const auto found = dic.find(key);
  if (found != dic.end()) source->PlayOneShot(*found->second, 1.0f);
}

}  // namespace PelkGame::Framework
