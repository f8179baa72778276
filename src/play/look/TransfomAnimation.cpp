/*
 * Turns the configured type into one tween on the object's own transform, or on its rectangle for
 * anchor_move. TweenAnimation::Play calls StartTween, then sets the ease, delay and loops on the
 * handle it returns and keeps it.
 */
#include "play/look/TransfomAnimation.h"

#include "platform/core/io/Log.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/object/GameObject.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/UiTweens.h"
#include "play/look/SceneTweens.h"

namespace Pelk::Vexlo {

Engine::Tween::TweenHandle TransfomAnimation::StartTween() {
  using Engine::Tween::RotateMode;
  auto& tweens = SceneTweens::Of(*this);
  Engine::Transform& transform = cacheTf();
  switch (t_type) {
    case TransfomType::local_move: return tweens.LocalMove(transform, to, duration);
    case TransfomType::anchor_move:
      if (Engine::UI::RectTransform* rect = cacheRtf()) {
        return Engine::Tween::UiTweens::AnchorMove(tweens, *rect, Engine::Vector2(to.x, to.y), duration);
      }
      Engine::Log::Warning("TransfomAnimation: anchor_move on " + Name() + ", which has no rectangle transform");
      // Play still sets the ease, delay and loops on this empty handle and stores it, so an empty
      // handle has to accept those calls.
      return {};
    case TransfomType::local_rotate: return tweens.LocalRotate(transform, to, duration, RotateMode::FullAngle);
    case TransfomType::rotate: return tweens.Rotate(transform, to, duration, RotateMode::FullAngle);
    case TransfomType::scale: return tweens.Scale(transform, to, duration);
    case TransfomType::move:
    default: return tweens.Move(transform, to, duration);
  }
}

}  // namespace Pelk::Vexlo
