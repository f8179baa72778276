#pragma once

#include <memory>
#include <string_view>
#include <utility>

#include "platform/core/object/Component.h"
#include "platform/render/Material.h"
#include "platform/render/MaterialPropertyBlock.h"

namespace Engine {

class RenderWorld;

// Base of what draws an object: a shared material and this renderer's own property block. The
// renderer is drawn while it is enabled and its object active. It shows itself to the runtime's
// RenderWorld, when there is one, from Awake to its destruction.
class Renderer : public Component {
 public:
  const std::shared_ptr<Material>& SharedMaterial() const { return material; }
  void SetSharedMaterial(std::shared_ptr<Material> value) { material = std::move(value); }

  // Copies the block in; the shared material is left as it is.
  void SetPropertyBlock(const MaterialPropertyBlock& block) { propertyBlock = block; }
  void GetPropertyBlock(MaterialPropertyBlock& block) const { block = propertyBlock; }
  // One colour of the property block, without copying the block in and out.
  void SetPropertyColor(std::string_view property, Color value) { propertyBlock.SetColor(property, value); }

  // The colour drawn for a property: the property block's, else the material's, else white.
  Color ResolvedColor(std::string_view property) const;
  bool IsVisible() const { return IsActiveAndEnabled(); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  std::shared_ptr<Material> material;
  MaterialPropertyBlock propertyBlock;
  // Cleared by a RenderWorld that goes first.
  RenderWorld* world = nullptr;

  friend class RenderWorld;
};

}  // namespace Engine
