/*
 * Saves the time scale and the state of the sticks on Hold and puts them back on Resume, with the
 * app paused in between.
 */
#include "play/pause/PlayHold.h"

#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {

void PlayHold::Hold() {
  // A second pass would save a time scale of 0 and sticks already off, and Resume would then leave
  // the run standing still.
  if (held) return;
  held = true;
  JoystickInput* input = sticks.Get();
  sticksWereOn = input && input->IsEnabled();
  if (sticksWereOn) input->SetEnabled(false);
  heldTimeScale = GetRuntime().Time().TimeScale();
  GetRuntime().Time().SetTimeScale(0.0f);
  PauseApp(true);
}

void PlayHold::Resume() {
  if (!held) return;
  held = false;
  PauseApp(false);
  GetRuntime().Time().SetTimeScale(heldTimeScale);
  if (JoystickInput* input = sticks.Get(); input && sticksWereOn) input->SetEnabled(true);
}

void PlayHold::PauseApp(bool paused) {
  changing = true;
  GetRuntime().SetApplicationPaused(paused);
  changing = false;
}

void PlayHold::OnApplicationPause(bool paused) {
  if (changing) return;
  if (paused && !held && onFocusLost) onFocusLost();
  if (!paused && held) PauseApp(true);
}

void PlayHold::OnDestroy() {
  if (held) PauseApp(false);
}

}  // namespace Pelk::Vexlo
