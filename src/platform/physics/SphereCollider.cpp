/*
 * Gives a ball collider its size in world space and measures distances from its surface.
 */
#include "platform/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object/Transform.h"

namespace Engine {

void SphereCollider::SetRadius(float value) {
  radius = value;
  ShapeChanged();
}

// Radius 0.5 under scale (1, -3, 2) gives 1.5; absolute values keep mirrored axes from making it
// negative.
float SphereCollider::WorldRadius() const {
  const Vector3 scale = GetTransform().LossyScale();
  return radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

float SphereCollider::DistanceFrom(Vector3 worldPoint) const {
  return std::max(0.0f, Vector3::Distance(worldPoint, WorldCenter()) - WorldRadius());
}

Vector3 SphereCollider::WorldHalfExtents() const {
  const float r = WorldRadius();
  return {r, r, r};
}

}  // namespace Engine
