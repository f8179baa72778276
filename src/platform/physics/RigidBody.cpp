/*
 * Stores a body's settings in its own fields and forwards changes to the physics world once the
 * collider on the same object has a body there. Every route to the world goes through World(),
 * which looks the collider up afresh on each call. Setters write the field first and notify
 * second, so the settings also hold while no world body exists.
 */
#include "platform/physics/RigidBody.h"

#include "platform/core/object/GameObject.h"
#include "platform/core/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

Vector3 RigidBody::Velocity() const {
  const PhysicsWorld* world = World();
  return world ? world->BodyVelocity(*this) : velocity;
}

void RigidBody::SetVelocity(Vector3 value) {
  velocity = value;
  if (PhysicsWorld* world = World()) world->SetBodyVelocity(*this, value);
}

void RigidBody::SetMass(float value) {
  mass = value;
  if (PhysicsWorld* world = World()) world->BodySettingsChanged(*this);
}

void RigidBody::SetUseGravity(bool value) {
  useGravity = value;
  if (PhysicsWorld* world = World()) world->BodySettingsChanged(*this);
}

void RigidBody::SetIsKinematic(bool value) {
  kinematic = value;
  if (PhysicsWorld* world = World()) world->BodySettingsChanged(*this);
}

void RigidBody::AddExplosionForce(float force, Vector3 centre, float radius, float upwardsModifier) {
  AddForce(ExplosionForceOn(force, centre, radius, upwardsModifier));
}

void RigidBody::AddForce(Vector3 force) {
  if (PhysicsWorld* world = World()) {
    world->AddBodyForce(*this, force);
  } else {
    pendingForce += force;
  }
}

// The strength uses the distance to the collider's surface from the true centre; lowering the
// centre affects the direction alone. With force 100, radius 4 and distance 1 the result has
// length 100 * (1 - 1/4) = 75.
Vector3 RigidBody::ExplosionForceOn(float force, Vector3 centre, float radius, float upwardsModifier) const {
  const Collider* collider = FindCollider();
  const Vector3 bodyCentre = collider ? collider->WorldCenter() : GetTransform().Position();
  const float distance = collider ? collider->DistanceFrom(centre) : Vector3::Distance(centre, bodyCentre);
  // Written as a negation so that a NaN radius is rejected too; it also keeps the division below
  // from meeting zero.
  if (!(radius > 0.0f) || distance >= radius) return Vector3::Zero();
  Vector3 direction = (bodyCentre - (centre - Vector3::Up() * upwardsModifier)).Normalized();
  if (direction == Vector3::Zero()) direction = Vector3::Up();
  return direction * (force * (1.0f - distance / radius));
}

void RigidBody::Awake() {
  if (PhysicsWorld* world = World()) world->BodySettingsChanged(*this);
}

void RigidBody::OnDestroy() {
  // Must be set before the world is told.
  leaving = true;
  if (PhysicsWorld* world = World()) world->BodySettingsChanged(*this);
}

Collider* RigidBody::FindCollider() const { return GetComponent<Collider>(); }

PhysicsWorld* RigidBody::World() const {
  const Collider* collider = FindCollider();
  return collider && collider->body ? collider->world : nullptr;
}

}  // namespace Engine
