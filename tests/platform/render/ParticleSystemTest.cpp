/*
 * Drives particle systems through fixed time steps and checks how many particles live, how old
 * they are and where they went. Most tests build a system through ParticleScene, which lets it
 * start playing by itself, and then advance the whole runtime; the shape tests call Simulate on
 * the system directly. Steps of 0.25 s are exact in binary, which keeps births and deaths on the
 * expected side of each boundary.
 */
#include <gtest/gtest.h>

#include "platform/core/object/GameObject.h"
#include "platform/core/object/Transform.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"

namespace {

using Engine::ParticleSystem;
using Engine::Vector3;

// The world is built on the runtime, so the runtime is declared first and is destroyed last.
struct ParticleScene {
  Engine::Runtime runtime;
  Engine::RenderWorld world{runtime};

  // A system built the way a template builds one: settings first, Awake after.
  ParticleSystem& System(const ParticleSystem::MainModule& main, const ParticleSystem::EmissionModule& emission) {
    // The scope closes as the function returns, so Awake sees the settings made below and the
    // caller gets a system that is already playing.
    Engine::Runtime::BuildScope build(runtime);
    auto& system = runtime.CreateObject("effect").AddComponent<ParticleSystem>();
    system.Main() = main;
    system.Emission() = emission;
    return system;
  }
};

// Lifetime is how long a particle lives and duration how long the system plays; the tests vary the
// two separately. Without a loop, the system finishes after 1 s.
ParticleSystem::MainModule Burst(float lifetime) {
  ParticleSystem::MainModule main;
  main.duration = 1.0f;
  main.loop = false;
  main.startLifetime = lifetime;
  main.startSpeed = 2.0f;
  main.startColor = Engine::Color(0.3f, 0.6f, 0.9f);
  return main;
}

TEST(ParticleSystem, BurstIsEmittedAtPlayAndExpiresWhenItsLifetimeIsReached) {
  ParticleScene scene;
  // The emission is a rate of 0 per second plus one burst of 30 at time 0.
  ParticleSystem& system = scene.System(Burst(1.0f), {0.0f, {{0.0f, 30}}});
  EXPECT_TRUE(system.IsPlaying());
  // Playing alone emits nothing; the burst appears in the first step and is aged by that whole
  // step.
  EXPECT_EQ(system.ParticleCount(), 0u);

  scene.runtime.Step(0.25f);
  ASSERT_EQ(system.ParticleCount(), 30u);
  for (const auto& particle : system.Particles()) {
    EXPECT_FLOAT_EQ(particle.age, 0.25f);
    EXPECT_EQ(particle.color, Engine::Color(0.3f, 0.6f, 0.9f));
    // Speed 2 along a cone about the forward axis: 0.5 units out after 0.25 s.
    EXPECT_NEAR(particle.velocity.Length(), 2.0f, 1e-5f);
    EXPECT_GT(particle.velocity.z, 0.0f);
  }
  scene.runtime.Step(0.25f);
  scene.runtime.Step(0.25f);
  EXPECT_EQ(system.ParticleCount(), 30u);  // 0.75 s old
  scene.runtime.Step(0.25f);
  EXPECT_EQ(system.ParticleCount(), 0u);  // 1 s: gone
  // Not alive takes both conditions: the last particle has expired and the 1 s duration has run
  // out.
  EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystem, RateEmitsEvenlyAndStopLetsTheLivingRunOut) {
  ParticleScene scene;
  auto main = Burst(0.5f);
  main.loop = true;
  // Ten a second puts births 0.1 s apart, so the 0.25 s steps bring 2, 3 and 2 of them in turn,
  // and each particle expires 0.5 s after its own birth rather than at a step's start.
  ParticleSystem& system = scene.System(main, {10.0f, {}});
  scene.runtime.Step(0.25f);  // births at 0.1 and 0.2
  ASSERT_EQ(system.ParticleCount(), 2u);
  scene.runtime.Step(0.25f);  // 0.3, 0.4, 0.5 born; none of 0.5 s yet
  EXPECT_EQ(system.ParticleCount(), 5u);
  scene.runtime.Step(0.25f);  // 0.1 and 0.2 expire; 0.6, 0.7 born
  EXPECT_EQ(system.ParticleCount(), 5u);
  system.Stop();
  EXPECT_FALSE(system.IsPlaying());
  scene.runtime.Step(0.25f);  // 0.3 to 0.5 reach 0.5 s; 0.6 and 0.7 live on
  EXPECT_EQ(system.ParticleCount(), 2u);
  // Clear drops the two survivors at once; as the system was stopped before, nothing is left to
  // keep it alive.
  system.Clear();
  EXPECT_FALSE(system.IsAlive());
}

TEST(ParticleSystem, LoopingBurstsRepeatEachCycleAndGravityPullsDown) {
  ParticleScene scene;
  auto main = Burst(5.0f);
  main.loop = true;
  main.duration = 0.5f;
  main.gravityModifier = 1.0f;
  // Without a starting speed, gravity alone moves the particles.
  main.startSpeed = 0.0f;
  ParticleSystem& system = scene.System(main, {0.0f, {{0.0f, 4}}});
  // Four steps end at 1 s, where a third cycle would begin; its burst is not out yet, so the count
  // is 2 * 4 = 8. The 5 s lifetime keeps the first burst in that count.
  for (int frame = 0; frame < 4; ++frame) scene.runtime.Step(0.25f);  // bursts at 0 and 0.5
  ASSERT_EQ(system.ParticleCount(), 8u);
  float lowest = 0.0f;
  for (const auto& particle : system.Particles()) lowest = std::min(lowest, particle.position.y);
  EXPECT_LT(lowest, -2.0f);  // about 4.9 after 1 s, stepped in quarters
}

TEST(ParticleSystem, AFinishedSystemWithTheDestroyActionDestroysItsObject) {
  ParticleScene scene;
  auto main = Burst(0.5f);
  main.stopAction = ParticleSystem::StopAction::Destroy;
  ParticleSystem& system = scene.System(main, {0.0f, {{0.0f, 3}}});
  // The handle turns false once the object is destroyed, so it can be asked after the last step,
  // when the system reference must no longer be used.
  Engine::Handle<Engine::GameObject> object(system.GetGameObject());
  // The particles are gone at 0.5 s, but the system plays until 1 s.
  for (int frame = 0; frame < 3; ++frame) scene.runtime.Step(0.25f);
  EXPECT_TRUE(object);
  EXPECT_EQ(system.ParticleCount(), 0u);
  scene.runtime.Step(0.25f);
  EXPECT_FALSE(object);
  EXPECT_TRUE(scene.world.ParticleSystems().empty());
}

TEST(ParticleSystem, SphereShapeEmitsOutwardFromInsideItsRadius) {
  ParticleScene scene;
  auto main = Burst(1.0f);
  ParticleSystem::EmissionModule emission{0.0f, {{0.0f, 50}}};
  // This scope stays open for the whole test, so Awake does not run before the checks and Play
  // starts the system by hand.
  Engine::Runtime::BuildScope build(scene.runtime);
  auto& system = scene.runtime.CreateObject("ring").AddComponent<ParticleSystem>();
  system.GetTransform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
  system.Main() = main;
  system.Emission() = emission;
  system.Shape().kind = ParticleSystem::ShapeModule::Kind::Sphere;
  system.Shape().radius = 0.5f;
  system.Main().playOnAwake = false;
  system.Play();
  system.Simulate(0.1f);
  ASSERT_EQ(system.ParticleCount(), 50u);
  for (const auto& particle : system.Particles()) {
    const Vector3 out = particle.position - Vector3(5.0f, 0.0f, 0.0f);
    // The farthest a particle can be is the radius, 0.5, plus speed 2 for 0.1 s, which is 0.2,
    // with a little room for rounding.
    EXPECT_LE(out.Length(), 0.5f + 0.2f + 1e-4f);
    EXPECT_GT(Vector3::Dot(out, particle.velocity), 0.0f);
  }
}

TEST(ParticleSystem, RingShapeEmitsFromTheEdgeOfItsCircleAlongTheForwardAxisSpreadingOutward) {
  // Turned to face -z, as a ring of sparks drifting down a road toward the camera.
  const Vector3 centre(0.0f, 1.0f, 20.0f);
  for (const float angle : {0.0f, 30.0f}) {
    SCOPED_TRACE(angle);
    ParticleScene scene;
    ParticleSystem& system = scene.System(Burst(1.0f), {0.0f, {{0.0f, 40}}});
    // The system is already playing here, but nothing is emitted before Simulate, so the placement
    // and shape set now still apply to the whole burst.
    system.GetTransform().SetPosition(centre);
    system.GetTransform().SetRotation(Engine::Quaternion::LookRotation(Vector3(0.0f, 0.0f, -1.0f)));
    system.Shape().kind = ParticleSystem::ShapeModule::Kind::Ring;
    system.Shape().radius = 3.0f;
    system.Shape().angle = angle;
    system.Simulate(0.1f);
    ASSERT_EQ(system.ParticleCount(), 40u);
    for (const auto& particle : system.Particles()) {
      // Born on the edge 0.1 s ago: back there by one step of its velocity.
      const Vector3 born = particle.position - particle.velocity * 0.1f - centre;
      EXPECT_NEAR(born.z, 0.0f, 1e-4f);
      EXPECT_NEAR(Vector3(born.x, born.y, 0.0f).Length(), 3.0f, 1e-4f);
      EXPECT_LT(particle.velocity.z, 0.0f);
      const Vector3 across(particle.velocity.x, particle.velocity.y, 0.0f);
      // At angle 0 the particles fly straight along the axis; at 30 degrees their sideways
      // velocity must point away from the centre, hence the positive dot product with the birth
      // offset.
      if (angle == 0.0f) {
        EXPECT_NEAR(across.Length(), 0.0f, 1e-4f);
      } else {
        EXPECT_GT(Vector3::Dot(across, born), 0.0f);
      }
    }
  }
}

}  // namespace
