/*
 * Shows or hides the line and casts the ray that splits balls. Showing and cutting are separate:
 * TrySplit does not look at the split flag, so the ray can cut while the line is hidden.
 */
#include "play/figure/SplitLine.h"

#include "platform/core/math/FloatMath.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "play/balls/CellBall.h"

namespace Pelk::Vexlo {

void SplitLine::Start() { lineRenderer = GetComponent<Engine::LineRenderer>(); }

void SplitLine::SetSplit(bool value) {
  // Lets a repeated press report pass without throwing the line back to its starting direction.
  if (value == split) return;
  split = value;
  lineRenderer->SetEnabled(value);
  if (!value) return;
  acValue = 0.0f;
  cacheTf().SetRotation(Engine::Quaternion::Identity());
}

float SplitLine::GetMul(float value) {
  const float scaled = Engine::FloatMath::Clamp01(value) * 1.3f;
  return scaled * scaled + 1.0f;
}

void SplitLine::TrySplit() {
  hit = {};
  const Engine::Transform& tf = cacheTf();
  auto* physics = GetRuntime().FindSystem<Engine::PhysicsWorld>();
  if (!physics->Raycast(tf.Position(), tf.Forward(), hit, split_distance)) return;
  Engine::Collider* collider = hit.collider.Get();
  if (collider == nullptr || !collider->GetGameObject().CompareTag("CellBall")) return;
  if (auto* ball = collider->GetComponent<CellBall>()) ball->Split(hit.point);
}

void SplitLine::Update1() {
  if (!split) return;
  const float dt = GetRuntime().Time().DeltaTime();
  acValue += 2.0f * dt;
  // With speed 90, dt 0.02 and acValue 0.5, the factor is 0.65 squared plus 1, or 1.4225, so the
  // line turns about 2.56 degrees this frame.
  cacheTf().Rotate(rotateAxis, speed * dt * GetMul(acValue));
  TrySplit();
}

}  // namespace Pelk::Vexlo
