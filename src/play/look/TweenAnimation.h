#pragma once

#include "framework/toolkit/BaseBehaviour.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

namespace Pelk::Vexlo {

// Base of the components that run one configured tween of their own object, by themselves at
// start or when another component calls Play.
class TweenAnimation : public PelkGame::BaseBehaviour {
 public:
  Engine::Tween::Ease ease = Engine::Tween::Ease::Unset;
  float duration = 1.0f;
  // Before the first run only.
  float delay = 0.0f;
  // Runs, each from the start value; -1 repeats for ever.
  int loops = 1;
  bool playOnStart = true;
  // The tween of the last Play. One that finished by itself stays here until the next Play or Kill.
  Engine::Tween::TweenHandle tween;

  // Starts a new tween from the current value (a running one goes on untouched) and keeps it.
  Engine::Tween::TweenHandle Play();
  // Only while the kept tween runs: ends it, at its end value when complete, and forgets it.
  void Kill(bool complete);

 protected:
  explicit TweenAnimation(Engine::Tween::Ease ease) : ease(ease) {}

  void Start() override;
  // The tween toward the target, over `duration`; Play adds the ease, delay and loops.
  virtual Engine::Tween::TweenHandle StartTween() = 0;
};

}  // namespace Pelk::Vexlo
