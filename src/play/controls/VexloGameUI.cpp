#include "play/controls/VexloGameUI.h"

#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {

void VexloGameUI::Start() {
  backBtn->onClick.AddListener([this] { Back(); });
}

void VexloGameUI::Back() { GetRuntime().LoadScene(lobby_scene); }

}  // namespace Pelk::Vexlo
