/*
 * Follows a point with a soft lag: a gap of 10 units shrinks to 9, then 8.1, on successive physics
 * steps.
 */
#include "minigame/GameCamera.h"

#include "platform/core/object/Transform.h"

namespace Pelk::Ombrin {

namespace {
constexpr float follow_rate = 0.1f;
}

void GameCamera::Start() {
  cacheTf = &GetTransform();
  offset = cacheTf->Position();
}

void GameCamera::FixedUpdate() {
  cacheTf->SetPosition(Engine::Vector3::Lerp(cacheTf->Position(), follow + offset, follow_rate));
}

}  // namespace Pelk::Ombrin
