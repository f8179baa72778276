#pragma once

namespace Engine::Tween {

// How a rotation tween gets from the start rotation to the target Euler angles.
enum class RotateMode {
  // Along the shorter arc between the two rotations.
  Shortest,
  // Each Euler angle moves by the full difference from the start angle, so a target 720 degrees
  // away makes two whole turns.
  FullAngle,
};

}  // namespace Engine::Tween
