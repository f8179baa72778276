/*
 * Builds a colour tween on the object's own graphic, which it finds late and caches;
 * TweenAnimation::Play then adds the ease, delay and loops.
 */
#include "play/look/GraphicAnimation.h"

#include "platform/core/object/GameObject.h"
#include "platform/tween/UiTweens.h"
#include "play/look/SceneTweens.h"

namespace Pelk::Vexlo {

Engine::UI::Graphic& GraphicAnimation::graphics() {
  if (!_graphics) _graphics = GetComponent<Engine::UI::Graphic>();
  return *_graphics;
}

Engine::Tween::TweenHandle GraphicAnimation::StartTween() {
  return Engine::Tween::UiTweens::Color(SceneTweens::Of(*this), graphics(), to, duration);
}

}  // namespace Pelk::Vexlo
