/*
 * Throws the two halves of a split ball apart and removes them after a fixed time. CellBall::Split
 * makes the part, calls Split for the motion and then SetBlock for the colour; Awake must have
 * found both bodies by then.
 */
#include "play/balls/CellBallSplitPart.h"

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/MeshRenderer.h"

namespace Pelk::Vexlo {

namespace {

// Game time from the split to the halves' end.
constexpr float life_seconds = 1.0f;

}  // namespace

void CellBallSplitPart::Awake() {
  Engine::GameObject& object = GetGameObject();
  body1 = object.GetChild(0).GetComponent<Engine::RigidBody>();
  body2 = object.GetChild(1).GetComponent<Engine::RigidBody>();
  // Die is exposed under its name first, so that the delayed call by that name can find it.
  Expose("Die", [this] { Die(); });
  Invoke("Die", life_seconds);
}

// The preset velocities are set first and the burst comes on top of them. Without explosion the
// halves just drift apart at those velocities.
void CellBallSplitPart::Split(Engine::Vector3 hitPos, bool explosion) {
  SetVelocities();
  if (explosion) Burst(hitPos);
}

void CellBallSplitPart::Left() {
  SetVelocities();
  Burst(GetTransform().Position());
}

void CellBallSplitPart::Top() {}

void CellBallSplitPart::Right() {}

void CellBallSplitPart::Bottom() {}

void CellBallSplitPart::SetBlock(const Engine::MaterialPropertyBlock& block) {
  Engine::GameObject& object = GetGameObject();
  object.GetChild(0).GetComponent<Engine::MeshRenderer>()->SetPropertyBlock(block);
  object.GetChild(1).GetComponent<Engine::MeshRenderer>()->SetPropertyBlock(block);
}

void CellBallSplitPart::SetVelocities() {
  body1->SetVelocity(body1Velocity);
  body2->SetVelocity(body2Velocity);
}

// Both halves are pushed from the same centre, so their own positions decide which way each one
// goes.
void CellBallSplitPart::Burst(Engine::Vector3 centre) {
  body1->AddExplosionForce(explosionForce, centre, burst_radius, 0.0f);
  body2->AddExplosionForce(explosionForce, centre, burst_radius, 0.0f);
}

void CellBallSplitPart::Die() { GetRuntime().Destroy(GetGameObject()); }

}  // namespace Pelk::Vexlo
