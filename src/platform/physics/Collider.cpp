/*
 * Ties a collider to its PhysicsWorld: Awake finds the world and joins it, later changes have the
 * body rebuilt, and OnDestroy takes it out.
 */
#include "platform/physics/Collider.h"

#include <stdexcept>

#include "platform/core/object/Transform.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/physics/PhysicsWorld.h"

namespace Engine {

void Collider::SetCenter(Vector3 value) {
  center = value;
  ShapeChanged();
}

void Collider::SetIsTrigger(bool value) {
  if (value == trigger) return;
  trigger = value;
  // Before Awake there is no world; the flag is just stored and read when Add builds the body.
  if (world) world->Rebuild(*this);
}

Vector3 Collider::WorldCenter() const { return GetTransform().TransformPoint(center); }

void Collider::ShapeChanged() {
  if (world) world->ShapeChanged(*this);
}

void Collider::Awake() {
  world = GetRuntime().FindSystem<PhysicsWorld>();
  if (!world) throw std::logic_error("a collider needs a PhysicsWorld added to the runtime");
  world->Add(*this);
}

void Collider::OnDestroy() {
  if (world) world->Remove(*this);
}

}  // namespace Engine
