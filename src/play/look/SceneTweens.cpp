/*
 * Asks the component's runtime for its tween engine on each call and caches nothing, so the result
 * belongs to that component's runtime.
 */
#include "play/look/SceneTweens.h"

#include <stdexcept>

#include "platform/core/object/Component.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/tween/TweenEngine.h"

namespace Pelk::Vexlo {

Engine::Tween::TweenEngine& SceneTweens::Of(const Engine::Component& component) {
  auto* engine = component.GetRuntime().FindSystem<Engine::Tween::TweenEngine>();
  if (!engine) throw std::logic_error("the runtime runs no tween engine");
  return *engine;
}

}  // namespace Pelk::Vexlo
