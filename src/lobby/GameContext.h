#pragma once

#include <memory>

#include "framework/data/RuntimeProptiesData.h"
#include "framework/singletons/MonoSingleton.h"
#include "lobby/AndroidNative.h"
#include "lobby/SoundEvt.h"

namespace Pelk::Vexlo {

// The app-wide context: one instance for the whole run, kept across scene loads (see
// MonoSingleton). It sets the app up, applies the saved sound switch to the keyed sounds and
// follows its changes, and saves the settings whenever the app pauses, resumes or quits. Every
// scene of the game holds one (see AppObjects), so whichever scene the app starts in sets it up
// before any other component starts.
// It also turns away files dropped on the window anywhere but in the lobby.
class GameContext : public PelkGame::Framework::MonoSingleton<GameContext> {
 public:
  // Per-run state carried from the lobby to the play scene; never saved, never cleared.
  static inline PelkGame::Data::RuntimeProptiesData blackboard;
  // The plugin's picker and converter; empty until the first instance is set up.
  static inline std::unique_ptr<AndroidNative> androidNative;

 protected:
  // Seeds the random generator, restores GameData (its dates then follow this runtime's wall
  // clock), makes the native bridge and asks the plugin to load its converter, then records the
  // launch. A plugin failure ends the set-up there (logged by the runtime).
  void GameSetup() override;
  // Mutes the keyed sounds (which must exist by now) when the saved switch is off and subscribes
  // to SoundEvt.
  void Start() override;
  // Files dropped on the window outside the lobby (which opens them itself) are logged and ignored.
  void Update() override;

 public:
  // Writes "game_data"; a failed write leaves the file as it was and reaches the runtime's log.
  void SaveState() override;

 protected:
  // Unsubscribes from SoundEvt; GameData's dates go back to the system clock.
  void GameDestroy() override;

 public:
  void OnSoundEvt(const SoundEvt* e);
};

}  // namespace Pelk::Vexlo
