#pragma once

#include <string_view>

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/widgets/Button.h"
#include "play/controls/DownUpBtn.h"

namespace Pelk::Vexlo {

// The button scheme's panel: four hold buttons that move the figure, four that switch its split
// lines, and the way back to the lobby. The figure wires the eight hold buttons to itself when it
// starts; the panel wires only the back button.
class VexloGameUI : public Engine::Component {
 public:
  // All from the scene.
  Engine::Handle<DownUpBtn> leftBtn;
  Engine::Handle<DownUpBtn> topBtn;
  Engine::Handle<DownUpBtn> rightBtn;
  Engine::Handle<DownUpBtn> bottomBtn;
  Engine::Handle<Engine::UI::Button> backBtn;
  Engine::Handle<DownUpBtn> leftSplitBtn;
  Engine::Handle<DownUpBtn> topSplitBtn;
  Engine::Handle<DownUpBtn> rightSplitBtn;
  Engine::Handle<DownUpBtn> bottomSplitBtn;

  // Loads the lobby in place of the play scene. The time scale is left as the result dialog set
  // it; the lobby resets it.
  void Back();

 protected:
  void Start() override;
};

}  // namespace Pelk::Vexlo
