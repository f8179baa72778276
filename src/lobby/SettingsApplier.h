#pragma once

#include <cstdint>

#include "lobby/PlayerSettings.h"
#include "lobby/SoundEvt.h"
#include "platform/core/object/Component.h"

namespace Pelk::Vexlo {

// Puts the player's settings that act on the platform into effect: the music and effects volumes
// on the runtime's sound backend, fullscreen on its window and the antialiasing choice on its render
// world (which the window's renderer reads), when it starts and at every change after
// (SettingsEvt). It rides on the game context's object (see AppObjects), so it starts once a
// run and lives across scenes; the copies later scenes bring along go with their objects before
// they start.
//
// It also keeps the sound switch ("key_sound", the lobby's Mute) and the effects volume agreeing:
// the effects volume brought to 0 switches the sound off and raised from 0 switches it on; the
// sound switched on while the effects volume is 0 brings that volume back to full.
class SettingsApplier : public Engine::Component {
 public:
  // A volume setting as the backend's gain: 0 to 100 percent of the sound's own loudness.
  static float Gain(std::int32_t percent);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSettingsEvt(const SettingsEvt* e);
  void OnSoundEvt(const SoundEvt* e);
  void ApplyVolumes();
  void ApplyAntialiasing();
  void Listen(bool on);

  PlayerSettings settings;
};

}  // namespace Pelk::Vexlo
