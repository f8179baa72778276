#pragma once

#include <cstdint>

namespace Pelk::Vexlo {

// What a TransfomAnimation moves toward its target.
enum class TransfomType : std::int32_t {
  local_move = 0,
  // A user-interface rectangle's anchored position, from the target's x and y.
  anchor_move = 1,
  move = 2,
  // Euler angles by the full difference: 720 degrees away makes two turns.
  local_rotate = 3,
  rotate = 4,
  scale = 5,
};

}  // namespace Pelk::Vexlo
