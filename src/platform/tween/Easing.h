#pragma once

#include "platform/tween/Ease.h"

namespace Engine::Tween {

// The easing curves. Every curve maps 0 to 0 and 1 to 1 exactly; back and elastic curves leave
// 0..1 on the way.
class Easing {
 public:
  static constexpr Ease defaultEase = Ease::OutQuad;

  // The value fraction at time fraction t (clamped to 0..1).
  static float Evaluate(Ease ease, float t);
  // Unset and unknown values become the default.
  static Ease Resolve(Ease ease);
};

}  // namespace Engine::Tween
