/*
 * Plays a pulse as a sequence of two scale tweens on the component's own transform, each taking
 * half of `duration`.
 */
#include "play/look/BeatView.h"

#include "platform/core/object/Transform.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenEngine.h"
#include "play/look/SceneTweens.h"

namespace Pelk::Vexlo {

void BeatView::Beat() {
  Engine::Transform& transform = GetTransform();
  if (tween.IsActive() && tween.IsPlaying()) {
    tween.Kill(false);
    // Kill(false) leaves the scale wherever the pulse had got to, so it is put back by hand.
    transform.SetLocalScale(Engine::Vector3::One());
    tween = {};
  }
  auto& tweens = SceneTweens::Of(*this);
  const float half = duration * 0.5f;
  tween = tweens.NewSequence(*this)
              .Append(tweens.Scale(transform, pulse_scale, half))
              .Append(tweens.Scale(transform, 1.0f, half));
}

}  // namespace Pelk::Vexlo
