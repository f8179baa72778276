#pragma once

namespace Engine {

// The buttons of a game pad, by where they sit on a common controller (A is the lower face button).
enum class GamepadButton {
  A,
  B,
  X,
  Y,
  Back,
  Guide,
  Start,
  LeftStick,  // the left stick pressed in
  RightStick,
  LeftShoulder,
  RightShoulder,
  DPadUp,
  DPadDown,
  DPadLeft,
  DPadRight,
  Count
};

}  // namespace Engine
