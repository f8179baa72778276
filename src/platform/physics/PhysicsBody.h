#pragma once

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cstddef>
#include <memory>

#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/physics/Collider.h"

// Inside the physics layer only: what the world and its casts share about Bullet's side of a collider.
namespace Engine {

class RigidBody;

// One collider's presence in Bullet. The world owns it; the collider points at it.
struct PhysicsBody {
  Collider* collider = nullptr;
  // Set for dynamic and kinematic bodies: the RigidBody on the collider's object.
  RigidBody* rigidBody = nullptr;
  std::unique_ptr<btCollisionShape> shape;
  // A btRigidBody when rigidBody is set.
  std::unique_ptr<btCollisionObject> object;
  // Built as a dynamic (not kinematic) body.
  bool dynamic = false;
  // Order of creation, so contacts are reported in the same order on every run.
  unsigned long serial = 0;
  std::size_t slot = 0;
  // The engine placement last handed to Bullet.
  Vector3 position;
  Quaternion rotation;
  Vector3 scale;
  bool inWorld = false;
  bool doomed = false;
};

// Collision groups. Casts and contact tests run as the query group, which every collider accepts.
// Static and kinematic colliders never need each other, so their pairs are not even formed.
inline constexpr int query_group = 1;
inline constexpr int static_group = 2;
inline constexpr int kinematic_group = 4;
inline constexpr int dynamic_group = 8;
inline constexpr int trigger_group = 16;
inline constexpr int solid_groups = static_group | kinematic_group | dynamic_group;
inline constexpr int every_group = query_group | solid_groups | trigger_group;

// Bullet rounds a box's edges by a margin kept inside its extents; its default (0.04) lets a
// turned box fall 0.017 units short with its corner. Box pairs are solved without margins anyway.
inline constexpr float box_margin = 0.001f;
inline constexpr float smallest_extent = 1e-4f;

inline btVector3 ToBullet(Vector3 v) { return {v.x, v.y, v.z}; }
inline btQuaternion ToBullet(Quaternion q) { return {q.x, q.y, q.z, q.w}; }
inline Vector3 FromBullet(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline Quaternion FromBullet(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

inline PhysicsBody* BodyOf(const btCollisionObject* object) {
  return static_cast<PhysicsBody*>(object->getUserPointer());
}

// Whether a cast or contact test may report the body at all.
inline bool IsLive(const PhysicsBody& body) { return !body.doomed && body.collider->IsActiveAndEnabled(); }

inline Vector3 AtLeastSmallest(Vector3 half) {
  return {std::max(half.x, smallest_extent), std::max(half.y, smallest_extent), std::max(half.z, smallest_extent)};
}

inline void SizeBoxMargin(btBoxShape& box, Vector3 half) {
  box.setMargin(std::min(box_margin, 0.5f * std::min({half.x, half.y, half.z})));
}

}  // namespace Engine
