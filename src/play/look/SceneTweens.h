#pragma once

namespace Engine {
class Component;
}

namespace Engine::Tween {
class TweenEngine;
}

namespace Pelk::Vexlo {

// The tween facility of the runtime a component lives in.
class SceneTweens {
 public:
  // Throws std::logic_error when the runtime runs no tween engine: the scene is built wrong.
  static Engine::Tween::TweenEngine& Of(const Engine::Component& component);
};

}  // namespace Pelk::Vexlo
