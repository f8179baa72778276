#pragma once

#include <optional>

#include "platform/core/math/Vector2.h"

namespace Engine::UI {

// Where a rectangle's own coordinates land on the screen: screen = origin + x * axisX + y * axisY.
// Chains of parents, offsets, scales and rotations fold into one placement.
struct RectPlacement {
  Vector2 origin;
  Vector2 axisX{1.0f, 0.0f};
  Vector2 axisY{0.0f, 1.0f};

  Vector2 ToScreen(Vector2 local) const { return origin + axisX * local.x + axisY * local.y; }
  // Empty when the placement squashes the rectangle flat (a zero scale), so no point maps back.
  std::optional<Vector2> ToLocal(Vector2 screen) const;
  // A screen-space offset in local units (no origin shift); empty when squashed flat.
  std::optional<Vector2> VectorToLocal(Vector2 screenOffset) const;
  // The placement of a child whose origin sits at offset in this placement's coordinates and
  // whose own axes are this placement's axes mixed by the given 2x2 columns.
  RectPlacement Child(Vector2 offset, Vector2 childAxisX, Vector2 childAxisY) const;

  friend bool operator==(const RectPlacement& a, const RectPlacement& b) = default;
};

}  // namespace Engine::UI
