#pragma once

#include <cstdint>
#include <memory>

#include "framework/toolkit/BaseBehaviour.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/object/Handle.h"
#include "platform/core/object/ObjectTemplate.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "play/balls/CellType.h"

namespace Pelk::Vexlo {

// One ball of the play scene. The spawner places it, colours it, sets its marker and its velocity;
// it flies on in scaled game time and destroys itself once behind the die plane. A split line
// calls Split, which bursts a splitable ball into its split part. The ball's object carries the
// tag "CellBall", a collider, a mesh renderer whose colour is "_Color", and a sprite renderer (on
// itself or a child) as the split marker.
class CellBall : public PelkGame::BaseBehaviour {
 public:
  // Not read: the marker renderer's enabled flag is the splitable state.
  bool splitable = false;
  // The spawner's count at creation; recorded only.
  std::int32_t index = 0;
  // From the template.
  CellType type = CellType::type_left;
  // From the template: the hit effect (with a particle system) and the split part (with a
  // CellBallSplitPart).
  std::shared_ptr<const Engine::ObjectTemplate> template_hitVFX;
  std::shared_ptr<const Engine::ObjectTemplate> template_split;
  // Found when the ball is created.
  Engine::Handle<Engine::SpriteRenderer> splitTagRd;
  Engine::Handle<Engine::MeshRenderer> mrd;
  // Holds the ball's colour, which the split part's halves take on.
  Engine::MaterialPropertyBlock block;
  // Only z is used: the ball dies on the first frame it is below.
  Engine::Vector3 diePos;
  // Units per second.
  Engine::Vector3 speed;
  // Set once the ball has passed the die plane.
  bool died = false;

  void SetSplitable(bool value);
  bool IsSplitable() const;
  void SetColor(Engine::Color color);
  Engine::Color GetColor() const;
  // hitPos is where the split ray met the ball. An obstacle (marker off) is left as it is.
  // Otherwise SplitEvt is published first (with the ball's position), then the split part bursts in the ball's colour,
  // "hit_2" plays and the ball is destroyed at the end of the frame.
  void Split(Engine::Vector3 hitPos);
  void MoveTo(Engine::Vector3 diePosition, Engine::Vector3 velocity);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Die();
};

}  // namespace Pelk::Vexlo
