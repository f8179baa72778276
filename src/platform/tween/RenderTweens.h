#pragma once

#include <memory>
#include <string>

#include "platform/core/math/Color.h"
#include "platform/tween/TweenHandle.h"

namespace Engine {
class Component;
class Material;
class Renderer;
class SpriteRenderer;
}  // namespace Engine

namespace Engine::Tween {

class TweenEngine;

// Tweens of what is drawn. Each is tied to a component, so it ends, untouched, when that
// component or its object is destroyed.
class RenderTweens {
 public:
  static TweenHandle Color(TweenEngine& engine, SpriteRenderer& sprite, Engine::Color to, float duration);
  // The named colour of the renderer's own property block; the shared material stays as it is.
  static TweenHandle PropertyColor(TweenEngine& engine, Renderer& renderer, std::string property, Engine::Color to,
                                   float duration);
  // A named colour of a shared material, which every renderer using it shows. Materials are no
  // objects, so the tween lives as long as `owner`, the component that keeps the material.
  static TweenHandle MaterialColor(TweenEngine& engine, Component& owner, std::shared_ptr<Material> material,
                                   std::string property, Engine::Color to, float duration);
};

}  // namespace Engine::Tween
