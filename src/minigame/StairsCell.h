#pragma once

#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"
#include "platform/tween/Sequence.h"

namespace Pelk::Ombrin {

// One tread of the stair road. A new tread sweeps across the road until an attach stops it; the
// first one never sweeps.
class StairsCell : public Engine::Component {
 public:
  // Goes to end over duration, back to start over duration, both legs on the tweening facility's
  // default easing, without end. Every update of the first leg logs "to end", of the second "to
  // start". Needs the runtime's TweenEngine.
  void MoveRecycle(Engine::Vector3 start, Engine::Vector3 end, float duration);
  // Kills the sweep where it is, without completing it, and forgets it.
  void StopMove();

  Engine::Vector3 from;
  Engine::Vector3 to;
  // The running sweep; inactive when there is none.
  Engine::Tween::Sequence moveTween;
};

}  // namespace Pelk::Ombrin
