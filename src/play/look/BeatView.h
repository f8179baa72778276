#pragma once

#include "platform/core/object/Component.h"
#include "platform/tween/TweenHandle.h"

namespace Pelk::Vexlo {

// A view that pulses its scale on every counted ball.
class BeatView : public Engine::Component {
 public:
  static constexpr float pulse_scale = 1.3f;

  // Set in the scene: seconds of one whole pulse, half up and half back.
  float duration = 0.25f;
  Engine::Tween::TweenHandle tween;

  // Up to pulse_scale and back to 1. A pulse still running is dropped and the new one starts
  // from scale 1, so a pulse always ends at 1.
  void Beat();
};

}  // namespace Pelk::Vexlo
