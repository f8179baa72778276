/*
 * Measures the distance to a turned, scaled box by clamping the point in the box's own axes, and
 * passes each new size on to the physics world through ShapeChanged.
 */
#include "platform/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object/Transform.h"

namespace Engine {

void BoxCollider::SetSize(Vector3 value) {
  size = value;
  ShapeChanged();
}

float BoxCollider::DistanceFrom(Vector3 worldPoint) const {
  const Vector3 half = WorldHalfExtents();
  const Vector3 local = GetTransform().Rotation().Inverse() * (worldPoint - WorldCenter());
  const Vector3 nearest(std::clamp(local.x, -half.x, half.x), std::clamp(local.y, -half.y, half.y),
                        std::clamp(local.z, -half.z, half.z));
  return Vector3::Distance(local, nearest);
}

Vector3 BoxCollider::WorldHalfExtents() const {
  const Vector3 scaled = Vector3::Scale(size, GetTransform().LossyScale()) * 0.5f;
  // A negative scale gives a negative extent here, and std::clamp needs its low bound not above
  // its high one.
  return {std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)};
}

}  // namespace Engine
