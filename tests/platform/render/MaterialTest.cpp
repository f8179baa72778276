/*
 * Checks how colours resolve across a shared material, a renderer's own property block and the
 * fallbacks when neither has the name. A block wins over the material for its renderer alone,
 * while other renderers keep following the material.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::MaterialPropertyBlock;
using Engine::MeshRenderer;

TEST(PropertyBlock, OverridesOneRendererWithoutChangingTheSharedMaterial) {
  Engine::Runtime runtime;
  auto shared = std::make_shared<Material>(Engine::ShaderKind::Lit, "ball");
  shared->SetColor("_Color", Color(0.2f, 0.2f, 0.2f));
  auto& first = runtime.CreateObject("first").AddComponent<MeshRenderer>(Engine::MeshShape::Sphere);
  auto& second = runtime.CreateObject("second").AddComponent<MeshRenderer>(Engine::MeshShape::Sphere);
  first.SetSharedMaterial(shared);
  second.SetSharedMaterial(shared);

  MaterialPropertyBlock block;
  block.SetColor("_Color", Color(1.0f, 0.0f, 0.0f));
  first.SetPropertyBlock(block);
  block.SetColor("_Color", Color(0.0f, 1.0f, 0.0f));  // the renderer kept its own copy

  EXPECT_EQ(first.ResolvedColor("_Color"), Color(1.0f, 0.0f, 0.0f));
  EXPECT_EQ(second.ResolvedColor("_Color"), Color(0.2f, 0.2f, 0.2f));
  EXPECT_EQ(shared->GetColor("_Color"), Color(0.2f, 0.2f, 0.2f));
  MaterialPropertyBlock readBack;
  first.GetPropertyBlock(readBack);
  EXPECT_EQ(readBack.GetColor("_Color"), Color(1.0f, 0.0f, 0.0f));

  // A late change to the material reaches second, which has no block, but not first, whose block
  // still covers the name.
  shared->SetColor("_Color", Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(second.ResolvedColor("_Color"), Color(0.5f, 0.5f, 0.5f));
  EXPECT_EQ(first.ResolvedColor("_Color"), Color(1.0f, 0.0f, 0.0f));
}

TEST(Material, KeepsNamedColoursApartAndReportsMissingOnes) {
  Material background(Engine::ShaderKind::GradientBackground);
  background.SetColor("ColorA", Color(0.1f, 0.0f, 0.0f));
  background.SetColor("ColorB", Color(0.4f, 0.0f, 0.0f));
  // Setting a name again replaces its colour in place, so two entries remain after three calls.
  background.SetColor("ColorA", Color(0.0f, 0.1f, 0.0f));
  EXPECT_EQ(background.GetColor("ColorA"), Color(0.0f, 0.1f, 0.0f));
  EXPECT_EQ(background.GetColor("ColorB"), Color(0.4f, 0.0f, 0.0f));
  EXPECT_EQ(background.Colors().Entries().size(), 2u);
  EXPECT_FALSE(background.HasColor("_Color"));
  // The two fallbacks differ: a material lacking the name answers Clear, while the renderer below,
  // given neither material nor block, resolves to White.
  EXPECT_EQ(background.GetColor("_Color"), Color::Clear());

  Engine::Runtime runtime;
  auto& bare = runtime.CreateObject("bare").AddComponent<MeshRenderer>();
  EXPECT_EQ(bare.ResolvedColor("_Color"), Color::White());
}

}  // namespace
