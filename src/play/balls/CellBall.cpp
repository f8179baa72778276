#include "play/balls/CellBall.h"

#include "framework/singletons/SimpleGameAudios.h"
#include "framework/toolkit/ColorToolkit.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/ParticleSystem.h"
#include "play/SplitEvt.h"
#include "play/balls/CellBallSplitPart.h"

namespace Pelk::Vexlo {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

constexpr const char* color_property = "_Color";

// Which way the hit effect faces for a lane, and where the burst starts from: 0.1 units behind
// the hit on the opposite side, so the halves fly the way the effect faces.
struct Burst {
  bool turned = false;
  Quaternion facing;
  Vector3 offset;
};

Burst BurstFor(CellType type) {
  switch (type) {
    case CellType::type_left: return {true, Quaternion::LookRotation({-1.0f, 0.0f, 0.0f}), {0.1f, 0.0f, 0.0f}};
    case CellType::type_top:
      return {true, Quaternion::LookRotation({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, -1.0f}), {0.0f, -0.1f, 0.0f}};
    case CellType::type_right: return {true, Quaternion::LookRotation({1.0f, 0.0f, 0.0f}), {-0.1f, 0.0f, 0.0f}};
    case CellType::type_bottom:
      return {true, Quaternion::LookRotation({0.0f, -1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}), {0.0f, 0.1f, 0.0f}};
  }
  return {};
}

}  // namespace

void CellBall::Awake() {
  // The cached transform's handle is made with the ball, so its first frame of flight allocates nothing.
  cacheTf();
  mrd = GetComponent<Engine::MeshRenderer>();
  splitTagRd = GetComponentInChildren<Engine::SpriteRenderer>();
}

void CellBall::SetSplitable(bool value) { splitTagRd->SetEnabled(value); }

bool CellBall::IsSplitable() const { return splitTagRd->IsEnabled(); }

void CellBall::SetColor(Engine::Color color) {
  block.SetColor(color_property, color);
  mrd->SetPropertyBlock(block);
}

Engine::Color CellBall::GetColor() const { return block.GetColor(color_property); }

void CellBall::MoveTo(Engine::Vector3 diePosition, Engine::Vector3 velocity) {
  diePos = diePosition;
  speed = velocity;
}

void CellBall::Update() {
  if (died) return;
  Engine::Transform& tf = cacheTf();
  const Vector3 position = tf.Position() + speed * GetRuntime().Time().DeltaTime();
  tf.SetPosition(position);
  if (position.z < diePos.z) {
    died = true;
    Die();
  }
}

void CellBall::Split(Engine::Vector3 hitPos) {
  if (!IsSplitable()) return;
  const Vector3 position = cacheTf().Position();
  // First, so the score has changed before anything of the ball goes.
  SplitEvt::Dispatch(position);

  Engine::Scene& scene = GetGameObject().GetScene();
  Engine::GameObject& part = template_split->Instantiate(scene);
  Engine::Transform& partTf = part.GetTransform();
  Vector3 partPosition = partTf.Position();
  partPosition.z = position.z;
  partTf.SetPosition(partPosition);

  Engine::GameObject& effect = template_hitVFX->Instantiate(scene, (position + hitPos) * 0.5f, Quaternion::Identity());
  effect.GetTransform().SetParent(&partTf, true);
  if (auto* particles = effect.GetComponentInChildren<Engine::ParticleSystem>()) {
    particles->Main().startColor = PelkGame::ColorToolkit::GetNewColorV(GetColor(), 1.0f);
  }

  const Burst burst = BurstFor(type);
  if (burst.turned) effect.GetTransform().SetRotation(burst.facing);

  // Before any set-up there is no keyed sound player: the split goes on without its sound.
  if (auto* audios = PelkGame::Framework::SimpleGameAudios::Instance()) audios->PlayOneShot("hit_2");

  auto* splitPart = part.GetComponent<CellBallSplitPart>();
  splitPart->Split(hitPos + burst.offset, true);
  splitPart->SetBlock(block);
  Die();
}

void CellBall::Die() { GetRuntime().Destroy(GetGameObject()); }

}  // namespace Pelk::Vexlo
