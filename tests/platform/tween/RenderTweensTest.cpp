/*
 * Runs colour tweens on a mesh renderer, a sprite renderer and a shared material, and checks which
 * of them each kind of tween writes to. Drawn puts both renderers on one object with their colours
 * at white, and stepping its runtime advances the tweens. The second test destroys the object
 * halfway through to see the tweens end with it.
 */
#include "platform/tween/RenderTweens.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenEngine.h"

namespace {

using Engine::Color;
using Engine::Tween::Ease;
using Engine::Tween::RenderTweens;

// The members build on those above them, so their order has to stay. mesh and sprite are
// references to components of object and must not be used once it is destroyed.
struct Drawn {
  Engine::Runtime runtime;
  Engine::Tween::TweenEngine tweens{runtime};
  std::shared_ptr<Engine::Material> material = std::make_shared<Engine::Material>();
  Engine::GameObject& object = runtime.CreateObject("ball");
  Engine::MeshRenderer& mesh = object.AddComponent<Engine::MeshRenderer>();
  Engine::SpriteRenderer& sprite = object.AddComponent<Engine::SpriteRenderer>();

  Drawn() {
    material->SetColor("_Color", Color(1, 1, 1, 1));
    mesh.SetSharedMaterial(material);
    sprite.SetColor(Color(1, 1, 1, 1));
  }
};

TEST(RenderTweens, PropertyBlocksChangeOneRendererAndMaterialsEveryOne) {
  Drawn drawn;
  RenderTweens::PropertyColor(drawn.tweens, drawn.mesh, "_Color", Color(0, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
  RenderTweens::Color(drawn.tweens, drawn.sprite, Color(1, 0, 0, 0), 1.0f).SetEase(Ease::Linear);
  drawn.runtime.Step(0.5f);
  // Halfway from white to black on a linear ease is 0.5. The renderer reports this while the
  // material keeps its own white, so the property block takes precedence over the material.
  EXPECT_EQ(drawn.mesh.ResolvedColor("_Color"), Color(0.5f, 0.5f, 0.5f, 1));
  EXPECT_EQ(drawn.material->GetColor("_Color"), Color(1, 1, 1, 1));  // the shared material is untouched
  EXPECT_EQ(drawn.sprite.GetColor(), Color(1, 0.5f, 0.5f, 0.5f));

  RenderTweens::MaterialColor(drawn.tweens, drawn.mesh, drawn.material, "ColorA", Color(0, 1, 0, 1), 1.0f)
      .SetEase(Ease::Linear);
  // The first of these steps ends the property tween, begun half a second earlier, and the second
  // ends the material tween. The mesh stays black after its tween is over, so the block keeps the
  // last value written.
  drawn.runtime.Step(0.5f);
  drawn.runtime.Step(0.5f);
  EXPECT_EQ(drawn.mesh.ResolvedColor("_Color"), Color(0, 0, 0, 1));
  EXPECT_EQ(drawn.material->GetColor("ColorA"), Color(0, 1, 0, 1));
}

TEST(RenderTweens, EndUntouchedWhenTheirComponentGoes) {
  Drawn drawn;
  RenderTweens::PropertyColor(drawn.tweens, drawn.mesh, "_Color", Color(0, 0, 0, 1), 1.0f);
  RenderTweens::Color(drawn.tweens, drawn.sprite, Color(0, 0, 0, 0), 1.0f);
  drawn.runtime.Step(0.25f);
  drawn.runtime.Destroy(drawn.object);
  drawn.runtime.Step(0.25f);  // the sanitizers catch any write to the freed renderers
  drawn.runtime.Step(0.25f);
  // Only 0.75 s of the tweens' 1 s has passed, so it is the loss of their components that ended
  // them, not their time running out.
  EXPECT_EQ(drawn.tweens.ActiveCount(), 0u);
}

}  // namespace
