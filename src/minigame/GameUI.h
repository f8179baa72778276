#pragma once

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/widgets/Button.h"

namespace Pelk::Ombrin {

// The round's buttons, as the scene made them. The game manager wires the direction and attach
// buttons; the scene wires back and new game.
class GameUI : public Engine::Component {
 public:
  Engine::Handle<Engine::UI::Button> leftBtn;
  Engine::Handle<Engine::UI::Button> topBtn;
  Engine::Handle<Engine::UI::Button> rightBtn;
  Engine::Handle<Engine::UI::Button> bottomBtn;
  Engine::Handle<Engine::UI::Button> attachBtn;
  Engine::Handle<Engine::UI::Button> backBtn;
  Engine::Handle<Engine::UI::Button> newGameBtn;
};

}  // namespace Pelk::Ombrin
