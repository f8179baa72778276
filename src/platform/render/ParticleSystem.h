#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"

namespace Engine {

class RenderWorld;

// Particles emitted from the object's placement and moved in world space on the frame loop, in
// scaled game time (the runtime's RenderWorld steps every active, enabled system once a frame).
// A particle is born at its exact moment within a frame and lives until its age reaches its
// lifetime. The system emits for its duration (again and again when it loops); Stop ends the
// emission and lets the living particles run out; Clear removes them. With the destroy stop
// action, a system that has finished and has no particles left destroys its object.
class ParticleSystem : public Component {
 public:
  enum class StopAction { None, Destroy };

  struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    // One constant colour for every new particle; living particles keep theirs.
    Color startColor = Color::White();
    // Times the standard gravity of 9.81 units per second squared, downward.
    float gravityModifier = 0.0f;
    // Emission pauses while this many particles live.
    std::size_t maxParticles = 1000;
    bool playOnAwake = true;
    StopAction stopAction = StopAction::None;
  };

  // Count particles at time seconds into each cycle.
  struct Burst {
    float time = 0.0f;
    int count = 0;
  };

  struct EmissionModule {
    // Particles per second, evenly spaced.
    float rateOverTime = 10.0f;
    std::vector<Burst> bursts;
  };

  struct ShapeModule {
    enum class Kind { Cone, Sphere, Ring };
    Kind kind = Kind::Cone;
    // Cone: particles leave a disc of this radius across the object's forward axis, spreading
    // up to angle degrees from it. Sphere: from inside a ball of this radius, outward. Ring: from
    // the disc's edge only, leaving at angle degrees outward (a ring of sparks around a road).
    float angle = 25.0f;
    float radius = 1.0f;
  };

  struct Particle {
    Vector3 position;
    Vector3 velocity;
    float size = 1.0f;
    Color color;
    float lifetime = 0.0f;
    float age = 0.0f;
  };

  MainModule& Main() { return main; }
  const MainModule& Main() const { return main; }
  EmissionModule& Emission() { return emission; }
  const EmissionModule& Emission() const { return emission; }
  ShapeModule& Shape() { return shape; }
  const ShapeModule& Shape() const { return shape; }

  // Starts from the beginning of the duration; a playing system goes on undisturbed.
  void Play();
  void Stop();
  void Clear() { particles.clear(); }
  bool IsPlaying() const { return playing; }
  // Playing, or particles still live.
  bool IsAlive() const { return playing || !particles.empty(); }
  const std::vector<Particle>& Particles() const { return particles; }
  std::size_t ParticleCount() const { return particles.size(); }

  // Moves the system on by deltaTime seconds: ages, moves and expires the particles, then emits.
  void Simulate(float deltaTime);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void EmitAt(double birth, double now);
  void EmitBursts(double from, double to, double now);
  float NextRandom();

  MainModule main;
  EmissionModule emission;
  ShapeModule shape;
  std::vector<Particle> particles;
  double time = 0.0;
  // Particles emitted by the rate since Play.
  std::uint64_t rateEmitted = 0;
  bool playing = false;
  // Set by Play; the destroy stop action fires once after it.
  bool armed = false;
  std::uint32_t randomState = 0x9e3779b9u;
  // Cleared by a RenderWorld that goes first.
  RenderWorld* world = nullptr;

  friend class RenderWorld;
};

}  // namespace Engine
