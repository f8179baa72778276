/*
 * Resolves a renderer's colours, with its own property block ahead of the shared material, and
 * keeps it registered with the RenderWorld, if one exists, until it is destroyed.
 */
#include "platform/render/Renderer.h"

#include "platform/core/runtime/Runtime.h"
#include "platform/render/RenderWorld.h"

namespace Engine {

Color Renderer::ResolvedColor(std::string_view property) const {
  if (const Color* own = propertyBlock.Find(property)) return *own;
  if (material) {
    if (const Color* shared = material->Colors().Find(property)) return *shared;
  }
  return Color::White();
}

void Renderer::Awake() {
  world = GetRuntime().FindSystem<RenderWorld>();
  if (world) world->Add(*this);
}

void Renderer::OnDestroy() {
  if (world) world->Remove(*this);
}

}  // namespace Engine
