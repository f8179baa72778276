#pragma once

#include "platform/tween/TweenHandle.h"

namespace Engine::Tween {

// A handle to a sequence: tweens and intervals played one after another, each part taking its
// delay plus all its cycles (endless loops count as one). Parts are added before the sequence
// starts (in the frame that makes it); each part takes its start value when its turn first
// comes, and every loop of the sequence restarts all parts from those values. Parts run on the
// sequence's clock: their own pause and time-scale settings are not used.
class Sequence : public TweenHandle {
 public:
  Sequence() = default;

  // Moves a tween that has not started into the sequence; anything else is ignored.
  Sequence& Append(const TweenHandle& tween);
  Sequence& AppendInterval(float seconds);

 private:
  friend class TweenEngine;

  explicit Sequence(const TweenHandle& handle) : TweenHandle(handle) {}
};

}  // namespace Engine::Tween
