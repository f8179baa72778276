#pragma once

#include "platform/core/math/Vector3.h"
#include "platform/core/object/Handle.h"

namespace Engine {

class Collider;

// What a ray or box cast found: the first collider along the way and where it was touched.
struct RaycastHit {
  Vector3 point;
  // Points away from the hit surface.
  Vector3 normal;
  // How far the ray (or the box) travelled to the hit.
  float distance = 0.0f;
  Handle<Collider> collider;
};

}  // namespace Engine
