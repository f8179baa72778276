/*
 * Keeps the lists of renderers, cameras and particle systems, and steps the particle systems once
 * a frame. The components add and remove themselves through a back pointer, which the destructor
 * clears so that those outliving this world don't call into it.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace Engine {

RenderWorld::RenderWorld(Runtime& runtime) : runtime(runtime) { runtime.AddSystem(*this); }

RenderWorld::~RenderWorld() {
  runtime.RemoveSystem(*this);
  for (Renderer* renderer : renderers) renderer->world = nullptr;
  for (Camera* camera : cameras) camera->world = nullptr;
  for (ParticleSystem* system : particleSystems) system->world = nullptr;
}

Camera* RenderWorld::MainCamera() const {
  // Cameras stand in the order they awoke, so the earliest usable one wins.
  const auto found = std::find_if(cameras.begin(), cameras.end(), [](Camera* c) { return c->IsActiveAndEnabled(); });
  return found == cameras.end() ? nullptr : *found;
}

void RenderWorld::AfterRoutines(float deltaTime, float unscaledDeltaTime) {
  static_cast<void>(unscaledDeltaTime);
  // By index: a system may make others while it runs.
  for (std::size_t i = 0; i < particleSystems.size(); ++i) {
    // Refers to the system itself and not to its slot in the list, so it stays valid when the list
    // grows during Simulate.
    ParticleSystem& system = *particleSystems[i];
    if (system.IsActiveAndEnabled() && !Runtime::IsBeingDestroyed(system.GetGameObject())) system.Simulate(deltaTime);
  }
}

void RenderWorld::Remove(Renderer& renderer) { std::erase(renderers, &renderer); }

void RenderWorld::Remove(Camera& camera) { std::erase(cameras, &camera); }

void RenderWorld::Remove(ParticleSystem& system) { std::erase(particleSystems, &system); }

}  // namespace Engine
