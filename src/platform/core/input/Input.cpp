#include "platform/core/input/Input.h"

#include <algorithm>

#include "platform/core/math/FloatMath.h"

namespace Engine {

bool Input::GetPointerButton(std::size_t button) const { return button < pointer_buttons && pointerHeld.test(button); }

bool Input::GetPointerButtonDown(std::size_t button) const {
  return button < pointer_buttons && pointerDown.test(button);
}

bool Input::GetPointerButtonUp(std::size_t button) const { return button < pointer_buttons && pointerUp.test(button); }

Vector2 Input::GamepadStick(std::size_t stick) const { return stick < gamepad_sticks ? sticks[stick] : Vector2(); }

bool Input::GetGamepadButton(std::size_t button) const { return button < gamepad_buttons && gamepadHeld.test(button); }

void Input::PressKey(KeyCode key) {
  if (held.test(Index(key))) return;
  held.set(Index(key));
  down.set(Index(key));
}

void Input::ReleaseKey(KeyCode key) {
  if (!held.test(Index(key))) return;
  held.reset(Index(key));
  up.set(Index(key));
}

void Input::PressPointerButton(std::size_t button) {
  if (button >= pointer_buttons || pointerHeld.test(button)) return;
  pointerHeld.set(button);
  pointerDown.set(button);
}

void Input::ReleasePointerButton(std::size_t button) {
  if (button >= pointer_buttons || !pointerHeld.test(button)) return;
  pointerHeld.reset(button);
  pointerUp.set(button);
}

void Input::SetGamepadStick(std::size_t stick, Vector2 deflection) {
  if (stick >= gamepad_sticks) return;
  sticks[stick] = {FloatMath::Clamp(deflection.x, -1.0f, 1.0f), FloatMath::Clamp(deflection.y, -1.0f, 1.0f)};
}

void Input::SetGamepadButton(std::size_t button, bool pressed) {
  if (button < gamepad_buttons) gamepadHeld.set(button, pressed);
}

void Input::MoveTouch(int id, Vector2 position) {
  auto found = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id && !t.ended; });
  if (found != touches.end()) {
    found->position = position;
    return;
  }
  touches.push_back({id, position, true, false});
}

void Input::EndTouch(int id) {
  auto found = std::find_if(touches.begin(), touches.end(), [id](const Touch& t) { return t.id == id && !t.ended; });
  if (found != touches.end()) found->ended = true;
}

void Input::EndFrame() {
  std::erase_if(touches, [](const Touch& t) { return t.ended; });
  for (Touch& touch : touches) touch.began = false;
  typed.clear();
  down.reset();
  up.reset();
  pointerDown.reset();
  pointerUp.reset();
}

}  // namespace Engine
