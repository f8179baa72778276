#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/object/Lifetime.h"

namespace Engine {

class GameObject;

// The placement of one game object: local position, rotation and scale relative to its parent
// (or to the world for a root). World values are derived from the chain of parents on each read.
// A transform lives exactly as long as its object; handles to it follow the object's life.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner(owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& GetGameObject() const { return owner; }
  std::shared_ptr<const LifeToken> Life() const;

  Vector3 LocalPosition() const { return localPosition; }
  void SetLocalPosition(Vector3 value) {
    localPosition = value;
    Changed();
  }
  Quaternion LocalRotation() const { return localRotation; }
  void SetLocalRotation(Quaternion value) {
    localRotation = value.Normalized();
    Changed();
  }
  Vector3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
  Vector3 LocalScale() const { return localScale; }
  void SetLocalScale(Vector3 value) {
    localScale = value;
    Changed();
  }

  Vector3 Position() const;
  void SetPosition(Vector3 world);
  Quaternion Rotation() const;
  void SetRotation(Quaternion world);
  Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
  // The world scale as the product of the local scales up the chain (rotation is not undone).
  Vector3 LossyScale() const;

  Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
  Vector3 Up() const { return Rotation() * Vector3::Up(); }
  Vector3 Right() const { return Rotation() * Vector3::Right(); }

  // A point given relative to this transform, in world space, and back.
  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;

  // Turns about a world-space axis through the transform's own position.
  void Rotate(Vector3 worldAxis, float degrees);
  void Translate(Vector3 worldOffset) { SetPosition(Position() + worldOffset); }

  Transform* Parent() const { return parent; }
  // With keepWorld the object stays where it is in the world and its local values change;
  // without it the local values stay and the object moves with its new parent. nullptr makes it
  // a root of its scene. Parenting under itself or one of its own descendants is refused.
  // Returns whether the parent changed.
  bool SetParent(Transform* newParent, bool keepWorld = true);
  bool IsChildOf(const Transform& ancestor) const;
  std::size_t ChildCount() const;
  Transform& GetChild(std::size_t index) const;

  // Counts every change of any transform's local values or parent, process-wide: a cache of
  // world placements (the physics world's) is up to date while this has not moved. Atomic, so two
  // runtimes on two threads may both count; a change on another thread only makes a cache refresh.
  static std::uint64_t Revision() { return revision.load(std::memory_order_relaxed); }

 private:
  friend class GameObject;

  static void Changed() { revision.fetch_add(1, std::memory_order_relaxed); }

  static inline std::atomic<std::uint64_t> revision{0};

  GameObject& owner;
  Transform* parent = nullptr;
  Vector3 localPosition;
  Quaternion localRotation;
  Vector3 localScale = Vector3::One();
};

}  // namespace Engine
