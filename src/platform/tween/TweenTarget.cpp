/*
 * Resolves a tween's weakly held target to its object, through the component if one is alive, and
 * gives null once destruction has begun.
 */
#include "platform/tween/TweenTarget.h"

#include "platform/core/runtime/Runtime.h"

namespace Engine::Tween {

GameObject* TweenTarget::Object() const {
  GameObject* found = nullptr;
  if (Component* c = component.Get()) {
    found = &c->GetGameObject();
  } else {
    found = object.Get();
  }
  return found && !Runtime::IsBeingDestroyed(*found) ? found : nullptr;
}

void TweenTarget::Reset() {
  object.Reset();
  component.Reset();
}

}  // namespace Engine::Tween
