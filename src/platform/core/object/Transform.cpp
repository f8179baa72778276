/*
 * Converts placements between local and world space by walking up the parent chain, and moves
 * objects between parents. No world value is stored: reads recurse to the root, while world
 * setters convert to local values and raise the shared revision count. Reparenting goes through
 * the owning object, so ownership and the parent pointer change together.
 */
#include "platform/core/object/Transform.h"

#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"

namespace Engine {
namespace {

// A zero divisor yields 0 on that axis, so a flattened scale never produces infinity or NaN.
Vector3 DivideSafely(Vector3 value, Vector3 by) {
  auto divide = [](float v, float d) { return d == 0.0f ? 0.0f : v / d; };
  return {divide(value.x, by.x), divide(value.y, by.y), divide(value.z, by.z)};
}

}  // namespace

std::shared_ptr<const LifeToken> Transform::Life() const { return owner.Life(); }

Vector3 Transform::Position() const { return parent ? parent->TransformPoint(localPosition) : localPosition; }

void Transform::SetPosition(Vector3 world) {
  localPosition = parent ? parent->InverseTransformPoint(world) : world;
  Changed();
}

Quaternion Transform::Rotation() const {
  return parent ? (parent->Rotation() * localRotation).Normalized() : localRotation;
}

void Transform::SetRotation(Quaternion world) {
  // Undoing the parent's rotation on the left makes parent * local equal world again;
  // SetLocalRotation normalizes and counts the change.
  SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

Vector3 Transform::LossyScale() const { return parent ? Vector3::Scale(parent->LossyScale(), localScale) : localScale; }

Vector3 Transform::TransformPoint(Vector3 local) const {
  const Vector3 inParent = localPosition + localRotation * Vector3::Scale(localScale, local);
  return parent ? parent->TransformPoint(inParent) : inParent;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  const Vector3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  // Undoes TransformPoint in reverse order: with position 1 and scale 2 on an unrotated axis, 5
  // becomes (5 - 1) / 2 = 2.
  return DivideSafely(localRotation.Inverse() * (inParent - localPosition), localScale);
}

void Transform::Rotate(Vector3 worldAxis, float degrees) {
  // Multiplying on the left keeps the axis in world space; the other order would turn about the
  // local axis.
  SetRotation(Quaternion::AngleAxis(degrees, worldAxis) * Rotation());
}

bool Transform::SetParent(Transform* newParent, bool keepWorld) {
  if (newParent == parent) return false;
  // A cycle would make every walk up the parents endless.
  if (newParent && (newParent == this || newParent->IsChildOf(*this))) {
    Log::Error("Cannot parent \"" + owner.Name() + "\" under itself or one of its children");
    return false;
  }
  // Read before the parent changes, since these values derive from the old chain.
  const Vector3 worldPosition = Position();
  const Quaternion worldRotation = Rotation();
  const Vector3 worldScale = LossyScale();
  owner.MoveUnder(newParent ? &newParent->owner : nullptr);
  parent = newParent;
  // Without keepWorld no setter runs below, so the change must be counted here.
  Changed();
  if (keepWorld) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    // World scale 3 under a parent of scale 2 gives local 1.5.
    SetLocalScale(parent ? DivideSafely(worldScale, parent->LossyScale()) : worldScale);
  }
  return true;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = parent; t; t = t->parent) {
    if (t == &ancestor) return true;
  }
  return false;
}

std::size_t Transform::ChildCount() const { return owner.ChildCount(); }

Transform& Transform::GetChild(std::size_t index) const { return owner.GetChild(index).GetTransform(); }

}  // namespace Engine
