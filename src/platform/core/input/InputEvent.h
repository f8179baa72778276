#pragma once

#include <concepts>
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <variant>

#include "platform/core/input/GamepadButton.h"
#include "platform/core/input/KeyCode.h"
#include "platform/core/math/Vector2.h"

namespace Engine {

// One thing a player's device did, in the form Input takes it; what the desktop feed makes of SDL's
// events and what a bot or a test pushes itself. Positions are in pixels from the bottom-left
// corner of the screen, y up.
struct InputEvent {
  struct Key {
    KeyCode key = KeyCode::None;
    bool pressed = true;
  };
  struct PointerMove {
    Vector2 position;
  };
  // 0 left, 1 right, 2 middle; the pointer stays where it last moved.
  struct PointerButton {
    std::size_t button = 0;
    bool pressed = true;
  };
  // Notches of the mouse wheel; positive rolls it away from the player (to scroll up).
  struct PointerWheel {
    float notches = 0.0f;
  };
  // Begins a touch, or moves it when the id is already down.
  struct TouchMove {
    int id = 0;
    Vector2 position;
  };
  struct TouchEnd {
    int id = 0;
  };
  // UTF-8, as the platform composed it from the keys.
  struct Text {
    std::string text;
  };
  // pad: any number that tells the source's pads apart. The desktop feed uses SDL's instance ids
  // (0 up); a bot playing beside a player takes a negative one, so neither releases the other's
  // buttons.
  struct PadButton {
    int pad = 0;
    GamepadButton button = GamepadButton::A;
    bool pressed = true;
  };
  // stick 0 left, 1 right; y up, each axis clamped to -1..1.
  struct PadStick {
    int pad = 0;
    std::size_t stick = 0;
    Vector2 deflection;
  };
  // The pad was unplugged: it lets go of its buttons and sticks.
  struct PadRemoved {
    int pad = 0;
  };
  // A file dropped on the window: a path from outside the game, to be checked before use.
  struct FileDrop {
    std::filesystem::path path;
  };

  using Kind = std::variant<Key, PointerMove, PointerButton, PointerWheel, TouchMove, TouchEnd, Text, PadButton,
                            PadStick, PadRemoved, FileDrop>;

  // From any one of the kinds, so Push(InputEvent::Key{KeyCode::A}) reads as it is meant.
  template <class T>
  requires std::constructible_from<Kind, T&&> InputEvent(T&& event) : kind(std::forward<T>(event)) {}

  Kind kind;
};

}  // namespace Engine
