#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/input/KeyCode.h"
#include "platform/core/math/Vector2.h"

namespace Engine {

// The input of one frame: keys, the pointer and a gamepad. A backend (or a test) feeds events
// between frames; the runtime ends each frame, after which "down" and "up" are clear again.
// A press and release within one frame reports both down and up, and the key is not held.
class Input {
 public:
  // One finger on a touch screen, known by the id the backend gives it. A touch that began and
  // ended within one frame reports both.
  struct Touch {
    int id = 0;
    Vector2 position;
    bool began = false;
    bool ended = false;
  };

  static constexpr std::size_t pointer_buttons = 3;
  static constexpr std::size_t gamepad_buttons = 16;
  static constexpr std::size_t gamepad_sticks = 2;  // 0 left, 1 right

  bool GetKey(KeyCode key) const { return held.test(Index(key)); }
  bool GetKeyDown(KeyCode key) const { return down.test(Index(key)); }
  bool GetKeyUp(KeyCode key) const { return up.test(Index(key)); }

  Vector2 PointerPosition() const { return pointer; }
  // Out-of-range buttons and sticks read as released and centred.
  bool GetPointerButton(std::size_t button) const;
  bool GetPointerButtonDown(std::size_t button) const;
  bool GetPointerButtonUp(std::size_t button) const;
  Vector2 GamepadStick(std::size_t stick) const;
  bool GetGamepadButton(std::size_t button) const;
  // Fingers on the screen this frame, and those lifted this frame, in the order they touched.
  const std::vector<Touch>& Touches() const { return touches; }
  // The text typed this frame (UTF-8), as the platform composed it from the keys.
  const std::string& TypedText() const { return typed; }

  // Fed by the backend.
  void PressKey(KeyCode key);
  void ReleaseKey(KeyCode key);
  void MovePointer(Vector2 position) { pointer = position; }
  void PressPointerButton(std::size_t button);
  void ReleasePointerButton(std::size_t button);
  // Each axis is clamped to -1..1.
  void SetGamepadStick(std::size_t stick, Vector2 deflection);
  void SetGamepadButton(std::size_t button, bool pressed);
  // Begins a touch, or moves it when the id is already down.
  void MoveTouch(int id, Vector2 position);
  // Lifts a touch; an unknown id is ignored.
  void EndTouch(int id);
  void TypeText(std::string_view text) { typed += text; }

  // Forgets this frame's downs and ups, lifted touches and typed text; what is held stays held.
  void EndFrame();

 private:
  static constexpr std::size_t key_count = static_cast<std::size_t>(KeyCode::Count);
  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

  std::bitset<key_count> held;
  std::bitset<key_count> down;
  std::bitset<key_count> up;
  Vector2 pointer;
  std::bitset<pointer_buttons> pointerHeld;
  std::bitset<pointer_buttons> pointerDown;
  std::bitset<pointer_buttons> pointerUp;
  std::array<Vector2, gamepad_sticks> sticks{};
  std::bitset<gamepad_buttons> gamepadHeld;
  std::vector<Touch> touches;
  std::string typed;
};

}  // namespace Engine
