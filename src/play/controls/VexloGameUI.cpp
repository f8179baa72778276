/*
 * Start binds the back button's click to Back, which has the runtime load the lobby scene.
 */
#include "play/controls/VexloGameUI.h"
#include "lobby/PlayHandOver.h"

#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {

void VexloGameUI::Start() {
  backBtn->onClick.AddListener([this] { Back(); });
}

void VexloGameUI::Back() { GetRuntime().LoadScene(PlayHandOver::lobby_scene); }

}  // namespace Pelk::Vexlo
