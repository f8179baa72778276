#pragma once

#include <cstdint>

namespace Pelk::Vexlo {

// The lane a ball comes down, seen from the figure. Other values may be stored; they name no lane.
enum class CellType : std::int32_t {
  type_left = 0,
  type_top = 1,
  type_right = 2,
  type_bottom = 3,
};

}  // namespace Pelk::Vexlo
