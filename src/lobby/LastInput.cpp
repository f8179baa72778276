/*
 * Sorts a frame's input into one kind by testing keys, pad buttons, pointer and touches in turn;
 * the first match wins. Update keeps the latest kind in a static shared by the whole process.
 */
#include "lobby/LastInput.h"

#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {

std::optional<LastInput::Kind> LastInput::Pressed(const Engine::Input& input) {
  for (std::size_t key = 0; key < static_cast<std::size_t>(Engine::KeyCode::Count); ++key) {
    if (input.GetKeyDown(static_cast<Engine::KeyCode>(key))) return Kind::Keys;
  }
  for (std::size_t button = 0; button < Engine::Input::gamepad_buttons; ++button) {
    if (input.GetGamepadButtonDown(static_cast<Engine::GamepadButton>(button))) return Kind::Pad;
  }
  // A mouse click counts as Touch too.
  for (std::size_t button = 0; button < Engine::Input::pointer_buttons; ++button) {
    if (input.GetPointerButtonDown(button)) return Kind::Touch;
  }
  for (const Engine::Input::Touch& touch : input.Touches()) {
    if (touch.began) return Kind::Touch;
  }
  return std::nullopt;
}

std::optional<LastInput::Kind> LastInput::Used(const Engine::Input& input) {
  if (const std::optional<Kind> pressed = Pressed(input)) return pressed;
  for (std::size_t stick = 0; stick < Engine::Input::gamepad_sticks; ++stick) {
    // Measures the whole deflection: (0.4, 0.4) has length 0.57 and counts, though neither axis
    // reaches 0.5.
    if (input.GamepadStick(stick).Length() >= stick_used) return Kind::Pad;
  }
  return std::nullopt;
}

void LastInput::Update() {
  // A frame without input leaves the kind as it was.
  if (const std::optional<Kind> used = Used(GetRuntime().GetInput())) last = *used;
}

}  // namespace Pelk::Vexlo
