#pragma once

#include "platform/physics/Collider.h"

namespace Engine {

// A ball of the given radius around the centre. The largest of the object's scale factors
// scales the radius, so the shape stays a ball.
class SphereCollider : public Collider {
 public:
  SphereCollider() : Collider(Kind::Sphere) {}

  float Radius() const { return radius; }
  void SetRadius(float value);

  float WorldRadius() const;
  float DistanceFrom(Vector3 worldPoint) const override;
  Vector3 WorldHalfExtents() const override;

 private:
  float radius = 0.5f;
};

}  // namespace Engine
