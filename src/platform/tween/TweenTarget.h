#pragma once

#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Handle.h"
#include "platform/core/object/Transform.h"

namespace Engine::Tween {

// What a tween lives for: an object or a component, held weakly. The tween is killed when the
// object (or an ancestor) is destroyed and never touches its target once it is gone.
class TweenTarget {
 public:
  TweenTarget() = default;
  TweenTarget(GameObject& object) : object(object) {}
  TweenTarget(Transform& transform) : object(transform.GetGameObject()) {}
  TweenTarget(Component& component) : component(component) {}

  // The target's object, or null once the target is destroyed or its destruction has begun.
  GameObject* Object() const;
  void Reset();

 private:
  Handle<GameObject> object;
  Handle<Component> component;
};

}  // namespace Engine::Tween
