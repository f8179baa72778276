/*
 * Builds colour tweens by handing the engine a getter, a setter, a target and the component the
 * tween is tied to. The closures capture sprites and renderers by reference, so they depend on the
 * tween ending with that component.
 */
#include "platform/tween/RenderTweens.h"

#include <utility>

#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenEngine.h"

namespace Engine::Tween {

TweenHandle RenderTweens::Color(TweenEngine& engine, SpriteRenderer& sprite, Engine::Color to, float duration) {
  return engine.To<Engine::Color>(
      sprite, [&sprite] { return sprite.GetColor(); }, [&sprite](Engine::Color c) { sprite.SetColor(c); }, to,
      duration);
}

TweenHandle RenderTweens::PropertyColor(TweenEngine& engine, Renderer& renderer, std::string property, Engine::Color to,
                                        float duration) {
  // Each closure holds its own copy of the name, since the parameter is gone once this returns.
  return engine.To<Engine::Color>(
      renderer, [&renderer, property] { return renderer.ResolvedColor(property); },
      [&renderer, property](Engine::Color c) { renderer.SetPropertyColor(property, c); }, to, duration);
}

TweenHandle RenderTweens::MaterialColor(TweenEngine& engine, Component& owner, std::shared_ptr<Material> material,
                                        std::string property, Engine::Color to, float duration) {
  // The closures share ownership of the material, keeping it alive while they exist; it must not
  // be null.
  return engine.To<Engine::Color>(
      owner, [material, property] { return material->GetColor(property); },
      [material, property](Engine::Color c) { material->SetColor(property, c); }, to, duration);
}

}  // namespace Engine::Tween
