/*
 * Builds the context object and the sound object into a given scene. The sound list is loaded on
 * the first build and copied into the sound component on each one, so every scene's copy carries
 * the same keys.
 */
#include "lobby/AppObjects.h"

#include <string>
#include <vector>

#include "framework/singletons/AudioItem.h"
#include "framework/singletons/SimpleGameAudios.h"
#include "lobby/GameContext.h"
#include "lobby/SettingsApplier.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {
namespace {

using PelkGame::Framework::AudioItem;

const std::vector<AudioItem>& GameSounds() {
  // A function-local static runs the loader once, on first use; the key "hit_2" becomes the clip
  // "sounds/hit_2.wav".
  static const std::vector<AudioItem> items = [] {
    std::vector<AudioItem> loaded;
    for (const std::string_view key : AppObjects::sound_keys) {
      const std::string name(key);
      loaded.push_back({name, Engine::AudioClip::Load("sounds/" + name + ".wav")});
    }
    return loaded;
  }();
  return items;
}

}  // namespace

void AppObjects::Build(Engine::Scene& scene) {
  // The sounds' items must be in place before the objects awake, also outside a scene's build.
  const Engine::Runtime::BuildScope build(scene.GetRuntime());
  Engine::GameObject& context = scene.CreateObject(std::string(context_object));
  context.AddComponent<GameContext>();
  context.AddComponent<SettingsApplier>();
  // The build scope above is still open at this point, which is what lets audioItems be assigned
  // after AddComponent and still be there on awake.
  scene.CreateObject(std::string(sounds_object)).AddComponent<PelkGame::Framework::SimpleGameAudios>().audioItems =
      GameSounds();
}

}  // namespace Pelk::Vexlo
