#pragma once

#include <limits>
#include <memory>

#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/runtime/FrameSystem.h"
#include "platform/physics/RaycastHit.h"

namespace Engine {

class Collider;
class RigidBody;
class Runtime;
struct PhysicsBody;

// The physics of one runtime on Bullet: it joins the runtime's frame loop on construction and
// leaves it on destruction (so it must go before the runtime does). Each fixed step, after the components' FixedUpdate,
// it takes the colliders' transforms (code may have moved them), steps the bodies, writes the dynamic bodies'
// placements back, then reports trigger contacts that began or ended.
//
// Trigger rules: a pair of colliders of different objects counts as touching while their shapes
// overlap and at least one is a trigger; bodies are not needed on either side, so colliders moved
// by code meet triggers too. Enter is reported in the first step in which the pair touches, exit
// in the first step in which it no longer does; a pair that parts and touches again enters again.
// A destroyed object's pairs are dropped without an exit.
//
// Casts see colliders where their transforms are at the moment of the cast. A collider that the
// ray starts inside, or that the box overlaps where it starts, is not hit.
class PhysicsWorld : public FrameSystem {
 public:
  explicit PhysicsWorld(Runtime& runtime);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  Vector3 Gravity() const { return gravity; }
  void SetGravity(Vector3 value);
  // Whether casts hit triggers (they do by default).
  bool QueriesHitTriggers() const { return queriesHitTriggers; }
  void SetQueriesHitTriggers(bool value) { queriesHitTriggers = value; }

  // The nearest collider along the ray within maxDistance; direction need not be of length 1.
  bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance);
  // The nearest collider that a box of the given half extents and orientation meets when it is
  // moved from center along direction, at most maxDistance (without limit by default).
  bool BoxCast(Vector3 center, Vector3 halfExtents, Vector3 direction, RaycastHit& hit, Quaternion orientation,
               float maxDistance = std::numeric_limits<float>::infinity());

  FrameStage Stage() const override { return FrameStage::Physics; }
  void AfterFixedStep(float stepTime) override;
  void OnObjectDoomed(GameObject& object) override;

 private:
  friend class Collider;
  friend class RigidBody;
  struct Bullet;

  void Add(Collider& collider);
  void Remove(Collider& collider);
  // Rebuilds the collider's body after a change of kind (trigger, body added or removed, kinematic).
  void Rebuild(Collider& collider);
  void ShapeChanged(Collider& collider);
  void BodySettingsChanged(RigidBody& body);
  Vector3 BodyVelocity(const RigidBody& body) const;
  void SetBodyVelocity(RigidBody& body, Vector3 velocity);
  void AddBodyForce(RigidBody& body, Vector3 force);

  void SyncTransforms(bool updateMembership);
  void WriteBackDynamicBodies();
  void ReportTriggerContacts();
  void LeaveWorld(PhysicsBody& body);

  Runtime& runtime;
  std::unique_ptr<Bullet> bullet;
  Vector3 gravity{0.0f, -9.81f, 0.0f};
  bool queriesHitTriggers = true;
};

}  // namespace Engine
