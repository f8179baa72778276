#pragma once

#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"

namespace Engine {

class Collider;
class PhysicsWorld;

// Makes the collider on the same object move under physics: velocity, mass and gravity, moved
// by the world on each fixed step (its transform follows). A kinematic body is moved by code
// instead: the world takes its transform as it finds it and pushes dynamic bodies aside. Without
// a collider on its object the body has nothing to simulate and only keeps its settings.
class RigidBody : public Component {
 public:
  Vector3 Velocity() const;
  void SetVelocity(Vector3 value);
  // In kilograms, above zero.
  float Mass() const { return mass; }
  void SetMass(float value);
  bool UseGravity() const { return useGravity; }
  void SetUseGravity(bool value);
  bool IsKinematic() const { return kinematic; }
  void SetIsKinematic(bool value);

  // A burst from centre that acts as a force during the next physics step (so the velocity
  // changes by force / mass times the step time). Its strength falls linearly from force at the
  // centre to nothing at radius, measured from the centre to the nearest point of the body's
  // collider; a body that the sphere does not reach gets nothing. The push points from the
  // centre, lowered by upwardsModifier, toward the body's centre (straight up if they meet).
  void AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier = 0.0f);
  // A force for the next physics step, in newtons.
  void AddForce(Vector3 force);
  // What AddExplosionForce would add to this body.
  Vector3 ExplosionForceOn(float force, Vector3 centre, float radius, float upwardsModifier) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;

  Collider* FindCollider() const;
  PhysicsWorld* World() const;

  Vector3 velocity;
  // Forces added while the body is not in the world wait for it.
  Vector3 pendingForce;
  float mass = 1.0f;
  bool useGravity = true;
  bool kinematic = false;
  // Set while the body is being destroyed, so its collider is rebuilt as static.
  bool leaving = false;
};

}  // namespace Engine
