#pragma once

#include <array>
#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenHandle.h"

namespace Pelk::Vexlo {

// A ring sprite that grows and fades to a tenth of its alpha, then starts again, for ever. The
// first cycle waits `delay`; later ones follow without a pause.
class BackgroundRing : public Engine::Component {
 public:
  // Alpha at the end of a cycle, as a share of the sprite's own.
  static constexpr float faded_alpha = 0.1f;

  // [0] the sprite's colour at start, [1] the same with its alpha faded; filled at start.
  std::array<Engine::Color, 2> colorFromTo;
  // Set in the scene: [0] the local scale a cycle starts at, [1] the one it ends at.
  std::vector<Engine::Vector3> scaleFromTo;
  float duration = 1.0f;
  float delay = 0.0f;
  Engine::Tween::TweenHandle scaletween;
  Engine::Tween::TweenHandle colortween;
  Engine::Handle<Engine::SpriteRenderer> sprd;

  // Back to the start scale and colour, then the endless cycle.
  void StartAnimation();
  // The ring stays where its cycle was.
  void StopAnimation();

 protected:
  // Takes the sprite on the same object; throws std::logic_error when there is none.
  void Start() override;
};

}  // namespace Pelk::Vexlo
