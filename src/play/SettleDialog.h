#pragma once

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"

namespace Pelk::Vexlo {

// The result dialog of the play scene: the score and the way to play again. Inactive until the
// level ends.
class SettleDialog : public Engine::Component {
 public:
  // Both from the scene.
  Engine::Handle<Engine::UI::Button> replayBtn;
  Engine::Handle<Engine::UI::Text> scoreTxt;

  // Makes the dialog's object active (true) or inactive.
  void Show(bool show);
  // Destroys the dialog's object.
  void Die();
};

}  // namespace Pelk::Vexlo
