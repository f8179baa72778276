#pragma once

#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace Pelk::Vexlo {

// The two halves of a split ball: rigid bodies on the first two children, each with a mesh
// renderer. They are thrown apart by Split and the whole part (the hit effect parented to it
// included) is destroyed 1 s of game time after it was made.
class CellBallSplitPart : public Engine::Component {
 public:
  // Found when the part is created: the rigid bodies of the first and second child.
  Engine::Handle<Engine::RigidBody> body1;
  Engine::Handle<Engine::RigidBody> body2;
  // From the template.
  float explosionForce = 0.0f;
  Engine::Vector3 body1Velocity;
  Engine::Vector3 body2Velocity;

  // Gives the halves their preset velocities and, with explosion, bursts them from hitPos.
  void Split(Engine::Vector3 hitPos, bool explosion);
  // Both halves draw with the block's colours.
  void SetBlock(const Engine::MaterialPropertyBlock& block);
  // The preset velocities, then a burst from the part's own position.
  void Left();
  // Kept as operations of the part; they do nothing.
  void Top();
  void Right();
  void Bottom();

 protected:
  void Awake() override;

 private:
  // About the size of a ball: the burst reaches its own halves.
  static constexpr float burst_radius = 0.3f;

  void SetVelocities();
  void Burst(Engine::Vector3 centre);
  void Die();
};

}  // namespace Pelk::Vexlo
