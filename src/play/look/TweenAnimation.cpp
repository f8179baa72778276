/*
 * Start leads to Play, which has the subclass build the tween, configures it and keeps the handle
 * that Kill later works on.
 */
#include "play/look/TweenAnimation.h"

namespace Pelk::Vexlo {

void TweenAnimation::Start() {
  if (playOnStart) Play();
}

Engine::Tween::TweenHandle TweenAnimation::Play() {
  tween = StartTween();
  tween.SetEase(ease).SetDelay(delay).SetLoops(loops);
  return tween;
}

void TweenAnimation::Kill(bool complete) {
  if (!tween.IsActive() || !tween.IsPlaying()) return;
  tween.Kill(complete);
  tween = {};
}

}  // namespace Pelk::Vexlo
