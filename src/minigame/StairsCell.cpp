/*
 * Runs a tread's back-and-forth sweep as one looping sequence of two moves and kills it on
 * request. The ends stay in from and to, where the round's judgement reads them.
 */
#include "minigame/StairsCell.h"

#include <stdexcept>

#include "platform/core/io/Log.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/tween/TweenEngine.h"

namespace Pelk::Ombrin {

void StairsCell::MoveRecycle(Engine::Vector3 start, Engine::Vector3 end, float duration) {
  auto* tweens = GetRuntime().FindSystem<Engine::Tween::TweenEngine>();
  if (!tweens) throw std::logic_error("a stair cell sweeps with the runtime's TweenEngine");
  from = start;
  to = end;
  Engine::Transform& transform = GetTransform();
  Engine::Tween::TweenHandle toEnd = tweens->Move(transform, end, duration);
  toEnd.OnUpdate([] { Engine::Log::Info("to end"); });
  Engine::Tween::TweenHandle toStart = tweens->Move(transform, start, duration);
  toStart.OnUpdate([] { Engine::Log::Info("to start"); });
  Engine::Tween::Sequence sweep = tweens->NewSequence(*this);
  sweep.Append(toEnd).Append(toStart);
  sweep.SetLoops(-1);
  moveTween = sweep;
}

void StairsCell::StopMove() {
  moveTween.Kill();
  // Dropping the handle leaves moveTween inactive, which RoundJudge::Read takes to mean the tread
  // has stopped.
  moveTween = {};
}

}  // namespace Pelk::Ombrin
