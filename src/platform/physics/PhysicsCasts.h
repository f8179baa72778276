#pragma once

#include <vector>

#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

class btCollisionObject;
class btCollisionWorld;

namespace Engine {

// The ray and box casts of a physics world, over the colliders' Bullet bodies where they are now
// (the world brings them up to date first). A collider that the ray starts inside, or that the box
// overlaps where it starts, is not hit.
class PhysicsCasts {
 public:
  explicit PhysicsCasts(btCollisionWorld& world);

  // direction is normalised here; maxDistance may be infinite. hitTriggers says whether triggers
  // block the cast.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, bool hitTriggers);
  bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit, Quaternion orientation,
               float maxDistance, bool hitTriggers);

  // What the box cast's broadphase walk gathers: a body and how far the box goes before its
  // bounds reach the body's.
  struct SweepCandidate {
    float entry;
    const btCollisionObject* object;
  };

 private:
  // A cast length that reaches past every collider.
  float UnlimitedLength(Vector3 origin, Vector3 halfExtents) const;

  btCollisionWorld& world;
  // Scratch kept between casts, so a cast does not allocate.
  std::vector<const btCollisionObject*> startOverlaps;
  std::vector<SweepCandidate> sweepCandidates;
};

}  // namespace Engine
