#include "play/bot/DialogScreenshot.h"

#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {

void DialogScreenshot::Update() {
  if (taken) return;
  taken = true;
  // The capture waits for this frame's drawing, and the quit for the end of this frame.
  GetRuntime().CaptureScreenshot(file);
  if (quit) GetRuntime().Quit();
}

}  // namespace Pelk::Vexlo
