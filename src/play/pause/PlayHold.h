#pragma once

#include <functional>

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "play/controls/JoystickInput.h"

namespace Pelk::Vexlo {

// Holds the run still and lets it go on again, the one place the play scene does either. Holding
// pauses the app as a focus loss does (the runtime's pause: the song and the spawner's clock stop,
// and with the clock the balls), stops game time (the figure, effects and delayed calls) and
// takes the sticks from the figure, so nothing can be cut while held. Resume undoes all of it.
//
// A focus loss while the run is not held is handed to onFocusLost (the pause menu opens); a focus
// regained while it is held leaves it held: the component pauses the app again at once, inside
// the runtime's resume. For that the component must come after the controller and the spawner
// in creation order (the runtime tells components in that order), so they hear the resume and
// then the pause again within the same call. Leaving the scene while held resumes the app first,
// so the next scene does not start paused.
class PlayHold : public Engine::Component {
 public:
  // From the scene; may be empty (the button scheme has no sticks).
  Engine::Handle<JoystickInput> sticks;
  // Told of a focus loss while the run was not held; may be empty.
  std::function<void()> onFocusLost;

  void Hold();
  void Resume();
  bool IsHeld() const { return held; }

 protected:
  void OnApplicationPause(bool paused) override;
  void OnDestroy() override;

 private:
  void PauseApp(bool paused);

  bool held = false;
  // The runtime's pause is ours, not the device's: its calls back are no focus change.
  bool changing = false;
  bool sticksWereOn = false;
  float heldTimeScale = 1.0f;
};

}  // namespace Pelk::Vexlo
