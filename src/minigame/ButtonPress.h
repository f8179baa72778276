#pragma once

namespace Engine::UI {
class Button;
}

namespace Pelk::Ombrin {

// A press that reaches a button the way a pointer's click does: through its click path, so a
// button that cannot be clicked (not interactable, hidden) ignores keys and pads too.
class ButtonPress {
 public:
  static void Click(Engine::UI::Button* button);
};

}  // namespace Pelk::Ombrin
