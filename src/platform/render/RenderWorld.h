#pragma once

#include <vector>

#include "platform/core/runtime/FrameSystem.h"

namespace Engine {

class Camera;
class ParticleSystem;
class Renderer;
class Runtime;

// What there is to draw in one runtime, for the backend: every renderer, camera and particle
// system from its Awake to its destruction, in the order they awoke. It joins the runtime's frame
// loop on construction, leaves on destruction, and steps the particle systems of active objects
// once a frame in scaled game time.
class RenderWorld : public FrameSystem {
 public:
  // Smoothed edges (multisampling): the backend's choice (off on a software rasteriser, whose
  // frame rate it halves; on elsewhere), or forced on or off.
  enum class Antialiasing { Auto, On, Off };

  explicit RenderWorld(Runtime& runtime);
  ~RenderWorld() override;
  RenderWorld(const RenderWorld&) = delete;
  RenderWorld& operator=(const RenderWorld&) = delete;

  const std::vector<Renderer*>& Renderers() const { return renderers; }
  const std::vector<Camera*>& Cameras() const { return cameras; }
  const std::vector<ParticleSystem*>& ParticleSystems() const { return particleSystems; }
  // The first camera that is enabled on an active object, or null.
  Camera* MainCamera() const;

  // Auto until set; the backend follows a change from its next frame.
  Antialiasing GetAntialiasing() const { return antialiasing; }
  void SetAntialiasing(Antialiasing value) { antialiasing = value; }

  FrameStage Stage() const override { return FrameStage::Render; }
  void AfterRoutines(float deltaTime, float unscaledDeltaTime) override;

 private:
  friend class Camera;
  friend class ParticleSystem;
  friend class Renderer;

  void Add(Renderer& renderer) { renderers.push_back(&renderer); }
  void Remove(Renderer& renderer);
  void Add(Camera& camera) { cameras.push_back(&camera); }
  void Remove(Camera& camera);
  void Add(ParticleSystem& system) { particleSystems.push_back(&system); }
  void Remove(ParticleSystem& system);

  Runtime& runtime;
  std::vector<Renderer*> renderers;
  std::vector<Camera*> cameras;
  std::vector<ParticleSystem*> particleSystems;
  Antialiasing antialiasing = Antialiasing::Auto;
};

}  // namespace Engine
