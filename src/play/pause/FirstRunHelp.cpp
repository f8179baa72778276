/*
 * Opens the help page over a held run; closing it records it as seen and lets the run go.
 */
#include "play/pause/FirstRunHelp.h"

#include "lobby/LastInput.h"

namespace Pelk::Vexlo {

void FirstRunHelp::Start() {
  if (!page || !hold || PlayerSettings().HelpSeen()) return;
  hold->Hold();
  page->onClosed = [this] {
    PlayerSettings().SetHelpSeen(true);
    if (hold) hold->Resume();
  };
  page->Open(LastInput::Last(), scheme);
}

}  // namespace Pelk::Vexlo
