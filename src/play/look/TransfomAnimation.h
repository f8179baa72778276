#pragma once

#include "platform/core/math/Vector3.h"
#include "play/look/TransfomType.h"
#include "play/look/TweenAnimation.h"

namespace Pelk::Vexlo {

// Moves, turns or scales its own object toward `to`, as `t_type` says; a value that names no
// type moves the world position.
class TransfomAnimation : public TweenAnimation {
 public:
  TransfomAnimation() : TweenAnimation(Engine::Tween::Ease::InOutSine) {}

  TransfomType t_type = TransfomType::local_move;
  // Not applied: the tween starts from the current value.
  Engine::Vector3 from;
  Engine::Vector3 to;

 protected:
  // anchor_move on an object without a rectangle transform logs it and animates nothing.
  Engine::Tween::TweenHandle StartTween() override;
};

}  // namespace Pelk::Vexlo
