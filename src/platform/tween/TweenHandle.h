#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/object/Lifetime.h"
#include "platform/tween/Ease.h"

namespace Engine::Tween {

class TweenEngine;
class TweenNode;

// A weak reference to a running tween or sequence. It reads as inactive once the tween has
// ended (completed, killed, or its target destroyed), and every operation on it then does
// nothing, also after its engine is gone. Settings may change at any time; they are read as the
// tween runs. A tween appended to a sequence is run by the sequence: pause, play and kill act on
// the sequence, not on its parts.
class TweenHandle {
 public:
  TweenHandle() = default;

  // Alive: not yet completed, killed or orphaned.
  bool IsActive() const;
  // Active and not paused (its start delay counts as playing).
  bool IsPlaying() const;

  // Unset means OutQuad. A sequence's own time runs linearly; its parts ease themselves.
  TweenHandle& SetEase(Ease ease);
  // Seconds before the first cycle; the delay is not repeated by loops.
  TweenHandle& SetDelay(float seconds);
  // How many cycles run; -1 (or any negative) repeats forever, 0 counts as 1. Each cycle starts
  // again from the start value taken when the tween first started.
  TweenHandle& SetLoops(int loops);
  // Runs on unscaled time, so the time scale does not slow it.
  TweenHandle& SetTimeScaleIndependent(bool independent);
  // Once, after the last cycle (or on Kill(true)).
  TweenHandle& OnComplete(std::function<void()> callback);
  // At every tween pass once the delay is over, after the new value is applied.
  TweenHandle& OnUpdate(std::function<void()> callback);
  // At the end of every cycle.
  TweenHandle& OnStepComplete(std::function<void()> callback);

  void Pause();
  void Play();
  // Ends the tween. With complete it first jumps to its end value and calls OnComplete.
  void Kill(bool complete = false);

  // Seconds of one cycle (a sequence: all its parts), 0 once inactive.
  float Duration() const;
  // Cycles finished so far, 0 once inactive.
  int CompletedLoops() const;

 protected:
  friend class Sequence;
  friend class TweenEngine;

  TweenHandle(TweenEngine& engine, TweenNode& node);
  TweenNode* Resolve() const;

 private:
  TweenEngine* engine = nullptr;
  std::shared_ptr<const LifeToken> engineLife;
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;
};

}  // namespace Engine::Tween
