#pragma once

#include <optional>
#include <vector>

#include "platform/core/input/GamepadButton.h"
#include "platform/core/input/KeyCode.h"
#include "platform/core/object/Component.h"

namespace Engine::UI {

// Keys and gamepad buttons that work the widget on this object as a finger does: the first of
// them to go down presses it and the last to let go releases it, through the event router as a
// pointer of its own (EventRouter::PressObject). So a hold button hears a down and an up, a button
// is clicked on the release, and a finger on the same widget is a second pointer beside it. A tap
// within one frame presses and releases. Works only while its object is active.
class PressBinding : public Component {
 public:
  // Replaces what is bound.
  void Bind(std::vector<KeyCode> keys, std::vector<GamepadButton> padButtons = {});
  bool IsPressing() const { return pressId.has_value(); }

 protected:
  void Update() override;
  // A press still held is let go without a click, so the widget is not left held.
  void OnDestroy() override;

 private:
  void Release(bool cancelled);

  std::vector<KeyCode> keys;
  std::vector<GamepadButton> padButtons;
  std::optional<int> pressId;
};

}  // namespace Engine::UI
