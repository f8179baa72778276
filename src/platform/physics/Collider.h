#pragma once

#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"

namespace Engine {

class PhysicsWorld;
struct PhysicsBody;

// The shape an object has for the physics world: solid (it collides and blocks casts) or a
// trigger (it only reports contacts, see TriggerListener). Without a RigidBody on its object the
// collider is static; moving it by code is still followed. A collider needs the runtime's
// PhysicsWorld, and joins it on Awake. Switching a collider or its object off or on takes effect
// in the simulation at the next physics step; casts skip a switched-off collider at once. A
// destroyed object's colliders leave the world at the Destroy call.
class Collider : public Component {
 public:
  enum class Kind { Sphere, Box };

  Kind ShapeKind() const { return kind; }

  // Offset of the shape's centre from the object's origin, in the object's local space.
  Vector3 Center() const { return center; }
  void SetCenter(Vector3 value);
  bool IsTrigger() const { return trigger; }
  void SetIsTrigger(bool value);

  // The shape's centre in the world.
  Vector3 WorldCenter() const;
  // The distance from a world point to the nearest point of the shape; 0 inside it.
  virtual float DistanceFrom(Vector3 worldPoint) const = 0;
  // Half the size of the shape along its own axes in world units, the object's scale applied
  // (a sphere's radius on every axis).
  virtual Vector3 WorldHalfExtents() const = 0;

 protected:
  explicit Collider(Kind kind) : kind(kind) {}
  // Tells the world that the shape's size changed.
  void ShapeChanged();

  void Awake() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class RigidBody;

  Kind kind;
  Vector3 center;
  bool trigger = false;
  PhysicsWorld* world = nullptr;
  PhysicsBody* body = nullptr;
};

}  // namespace Engine
