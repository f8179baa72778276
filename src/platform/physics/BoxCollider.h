#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A box of the given size around the centre, turned with the object and scaled by its scale.
class BoxCollider : public Collider {
 public:
  BoxCollider() : Collider(Kind::Box) {}

  // Full edge lengths along the object's own axes.
  Vector3 Size() const { return size; }
  void SetSize(Vector3 value);

  float DistanceFrom(Vector3 worldPoint) const override;
  Vector3 WorldHalfExtents() const override;

 private:
  Vector3 size = Vector3::One();
};

}  // namespace Engine
