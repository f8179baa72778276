/*
 * Inverts and chains placements: ToLocal removes the origin and leaves the rest to VectorToLocal,
 * and Child expresses a child's axes through this placement's.
 */
#include "platform/ui/layout/RectPlacement.h"

#include <cmath>

namespace Engine::UI {

std::optional<Vector2> RectPlacement::VectorToLocal(Vector2 offset) const {
  const float determinant = axisX.x * axisY.y - axisY.x * axisX.y;
  if (std::fabs(determinant) < 1e-12f) return std::nullopt;
  // Cramer's rule: axes (2, 0) and (0, 4) with offset (6, 8) give determinant 8 and (3, 2).
  return Vector2{(offset.x * axisY.y - axisY.x * offset.y) / determinant,
                 (axisX.x * offset.y - offset.x * axisX.y) / determinant};
}

std::optional<Vector2> RectPlacement::ToLocal(Vector2 screen) const { return VectorToLocal(screen - origin); }

RectPlacement RectPlacement::Child(Vector2 offset, Vector2 childAxisX, Vector2 childAxisY) const {
  const auto mix = [this](Vector2 v) { return axisX * v.x + axisY * v.y; };
  return {ToScreen(offset), mix(childAxisX), mix(childAxisY)};
}

}  // namespace Engine::UI
