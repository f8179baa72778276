/*
 * Carries the player's settings over to the sound backend, the window and the render world, once
 * at the start and then as events arrive. An event only names the setting that changed; the value
 * is read from the settings when it is applied. The two handlers also keep the sound switch and
 * the effects volume in step, each checking the present state first so that they do not set each
 * other off without end.
 */
#include "lobby/SettingsApplier.h"

#include <algorithm>

#include "framework/events/EventCentre.h"
#include "framework/events/Listener.h"
#include "lobby/GameData.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/RenderWorld.h"

namespace Pelk::Vexlo {

using PelkGame::Framework::EventCentre;
using PelkGame::Framework::Listener;

// With a maximum of 100, 80 gives 0.8, -5 gives 0 and 150 gives 1. The casts come before the
// division, as whole numbers would give 0 for everything below the maximum.
float SettingsApplier::Gain(std::int32_t percent) {
  return static_cast<float>(std::clamp(percent, 0, PlayerSettings::max_volume)) /
         static_cast<float>(PlayerSettings::max_volume);
}

void SettingsApplier::Start() {
  ApplyVolumes();
  ApplyAntialiasing();
  GetRuntime().GetWindow().SetFullscreen(settings.Fullscreen());
  Listen(true);
}

void SettingsApplier::OnDestroy() { Listen(false); }

void SettingsApplier::Listen(bool on) {
  auto& centre = EventCentre::Instance();
  // The listeners are not stored: adding and removing both build them here from the same object
  // and methods.
  const auto changed = Listener<SettingsEvt>::Bind<&SettingsApplier::OnSettingsEvt>(*this);
  const auto sound = Listener<SoundEvt>::Bind<&SettingsApplier::OnSoundEvt>(*this);
  if (on) {
    centre.AddListener(changed);
    centre.AddListener(sound);
  } else {
    centre.RemoveListener(changed);
    centre.RemoveListener(sound);
  }
}

void SettingsApplier::OnSettingsEvt(const SettingsEvt* e) {
  if (e->key == PlayerSettings::key_antialiasing) {
    ApplyAntialiasing();
    return;
  }
  if (e->key == PlayerSettings::key_fullscreen) {
    GetRuntime().GetWindow().SetFullscreen(settings.Fullscreen());
    return;
  }
  if (e->key != PlayerSettings::key_music_volume && e->key != PlayerSettings::key_effects_volume) return;
  ApplyVolumes();
  if (e->key != PlayerSettings::key_effects_volume) return;
  GameData& data = GameData::Instance();
  const bool audible = settings.EffectsVolume() > 0;
  // An effects volume moved from 40 to 45 while the sound is off also switches it on, since only
  // "above 0" counts. The comparison leaves a switch that already agrees alone, which ends the
  // round trip begun by OnSoundEvt.
  if (audible != data.GetSound()) data.SetSound(audible);
}

void SettingsApplier::OnSoundEvt(const SoundEvt* e) {
  if (e->on && settings.EffectsVolume() == 0) settings.SetEffectsVolume(PlayerSettings::max_volume);
}

void SettingsApplier::ApplyVolumes() {
  auto* audio = GetRuntime().FindSystem<Engine::AudioSystem>();
  if (!audio) return;
  audio->Backend().SetMusicVolume(Gain(settings.MusicVolume()));
  audio->Backend().SetEffectsVolume(Gain(settings.EffectsVolume()));
}

// Without a render world nothing is applied.
void SettingsApplier::ApplyAntialiasing() {
  auto* world = GetRuntime().FindSystem<Engine::RenderWorld>();
  if (!world) return;
  using Choice = PlayerSettings::Antialiasing;
  using Antialiasing = Engine::RenderWorld::Antialiasing;
  switch (settings.GetAntialiasing()) {
    case Choice::Auto: world->SetAntialiasing(Antialiasing::Auto); break;
    case Choice::On: world->SetAntialiasing(Antialiasing::On); break;
    case Choice::Off: world->SetAntialiasing(Antialiasing::Off); break;
  }
}

}  // namespace Pelk::Vexlo
