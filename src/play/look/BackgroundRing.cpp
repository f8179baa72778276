/*
 * Runs two endless tweens side by side, one for scale and one for colour. They share duration,
 * delay and ease, which keeps growing and fading in step. Start has to fill the colour pair before
 * the animation begins.
 */
#include "play/look/BackgroundRing.h"

#include <stdexcept>

#include "platform/core/object/GameObject.h"
#include "platform/tween/Ease.h"
#include "platform/tween/RenderTweens.h"
#include "platform/tween/TweenEngine.h"
#include "play/look/SceneTweens.h"

namespace Pelk::Vexlo {

void BackgroundRing::Start() {
  sprd = GetComponent<Engine::SpriteRenderer>();
  if (!sprd) throw std::logic_error("BackgroundRing needs a sprite renderer on its object");
  Engine::Color faded = sprd->GetColor();
  // Multiplied, not assigned, so a half-transparent sprite with alpha 0.5 fades to 0.05.
  faded.a *= faded_alpha;
  colorFromTo = {sprd->GetColor(), faded};
  StartAnimation();
}

void BackgroundRing::StartAnimation() {
  // On a restart the old tweens would otherwise keep writing to the same scale and colour as the
  // new ones.
  StopAnimation();
  auto& tweens = SceneTweens::Of(*this);
  using Engine::Tween::Ease;
  Engine::Transform& transform = GetTransform();
  // A scale list with fewer than two entries throws std::out_of_range here or on the next line.
  transform.SetLocalScale(scaleFromTo.at(0));
  scaletween = tweens.Scale(transform, scaleFromTo.at(1), duration).SetEase(Ease::Linear).SetDelay(delay).SetLoops(-1);
  sprd->SetColor(colorFromTo[0]);
  colortween = Engine::Tween::RenderTweens::Color(tweens, *sprd, colorFromTo[1], duration)
                   .SetEase(Ease::Linear)
                   .SetDelay(delay)
                   .SetLoops(-1);
}

void BackgroundRing::StopAnimation() {
  for (Engine::Tween::TweenHandle* tween : {&scaletween, &colortween}) {
    tween->Kill(false);
    *tween = {};
  }
}

}  // namespace Pelk::Vexlo
