// The play scene's busiest frame for physics, particles and tweens: 500 balls moved by code
// through the figure's trigger (kinematic colliders), 50 dynamic halves bursting apart under
// explosion forces, 1,000 static colliders, 200 ray casts and 50 unlimited box casts a frame,
// 20 particle systems of 200 living particles each, and 1,000 live tweens (every ball's colour,
// and the scale or turn of 500 pieces of decoration). Heap allocations during the timed frames are counted by
// replacing the global operator new (Bullet's heap goes through it too).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <vector>

#include "TimedFrames.h"
#include "check/BallStream.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/object/Transform.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/host/Host.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TriggerListener.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/tween/RenderTweens.h"
#include "platform/tween/TweenEngine.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Runtime;
using Engine::Vector3;
using VexloBench::frame_time;

constexpr int balls = 500;
constexpr int halves = 50;
constexpr int static_colliders = 1000;
constexpr int ray_casts = 200;
constexpr int box_casts = 50;
constexpr int particle_systems = 20;
// This is both the cap on living particles and the number emitted per second.
constexpr int particles_each = 200;
constexpr int decorations = 500;
// Balls fly from startZ toward the figure at the origin and start again behind it.
constexpr float startZ = 60.0f;
// It is also the near end of the range over which the balls are first spread.
constexpr float dieZ = -10.0f;
constexpr float ballSpeed = 12.0f;
// Split parts are thrown apart and put back together this often.
constexpr int burst_frames = 60;

// Tallies the balls that enter the figure's trigger. The count runs from the first warm-up frame,
// so a reader has to take a difference.
class Figure : public Component, public Engine::TriggerListener {
 public:
  int entries = 0;
  void OnTriggerEnter(Engine::Collider& other) override {
    if (other.GetGameObject().CompareTag("CellBall")) ++entries;
  }
};

// Throws pairs of bodies apart again and again. bodies and homes run in parallel, and the two
// halves of a pair sit at an even index and the odd one after it, so the count has to be even.
class SplitParts : public Component {
 public:
  std::vector<Engine::RigidBody*> bodies;
  std::vector<Vector3> homes;

 protected:
  void Update() override {
    // Counting before the test puts the first reset on frame 60, not on the very first frame.
    if (++frame % burst_frames == 0) {
      for (std::size_t i = 0; i < bodies.size(); ++i) {
        bodies[i]->GetTransform().SetPosition(homes[i]);
        // Without this a half would leave home again with the speed it had gathered.
        bodies[i]->SetVelocity(Vector3::Zero());
      }
    }
    for (std::size_t i = 0; i < bodies.size(); ++i) {
      // Clearing and setting the lowest bit finds both partners from either one: 6 and 7 both read
      // homes 6 and 7. For the first pair, x of -6.2 and -5.8 gives -6.0. The centre comes from
      // the homes, so it stays put while the halves fly.
      const Vector3 centre = (homes[i & ~std::size_t{1}] + homes[i | 1]) * 0.5f;
      bodies[i]->AddExplosionForce(40.0f, centre, 2.0f);
    }
  }

 private:
  int frame = 0;
};

// Loads the physics world with a fixed pattern of queries every frame. Update dereferences the
// world it looks up, so the runtime must have a PhysicsWorld.
class Caster : public Component {
 public:
  int hits = 0;

 protected:
  void Update() override {
    Engine::PhysicsWorld& world = *GetRuntime().FindSystem<Engine::PhysicsWorld>();
    Engine::RaycastHit hit;
    for (int i = 0; i < ray_casts; ++i) {
      // The rays start in eight layers of 5 by 5, x and y from -1 to 1 and z from -4 to 10. Ray
      // 137 starts at x 0, y 0 and z 6, since 137 / 25 is 5.
      const Vector3 origin(static_cast<float>(i % 5 - 2) * 0.5f, static_cast<float>(i / 5 % 5 - 2) * 0.5f,
                           static_cast<float>(i / 25) * 2.0f - 4.0f);
      // A ray whose reported hit is something other than a ball does not count.
      if (world.Raycast(origin, Vector3::Forward(), hit, 20.0f) &&
          hit.collider->GetGameObject().CompareTag("CellBall")) {
        ++hits;
      }
    }
    for (int i = 0; i < box_casts; ++i) {
      const Vector3 centre(static_cast<float>(i % 10 - 5) * 0.4f, static_cast<float>(i / 10 - 2) * 0.4f, -6.0f);
      // No distance is passed, unlike for the rays, and a hit on anything counts. The boxes start
      // in a 10 by 5 grid, x from -2 to 1.6 and y from -0.8 to 0.8.
      if (world.BoxCast(centre, Vector3(0.2f, 0.2f, 0.2f), Vector3::Forward(), hit, Quaternion::Identity())) ++hits;
    }
  }
};

// Builds the whole load and warms it up in its constructor, so a finished PlayScene is ready for
// timing. host has to stay the first member, because the references after it are initialized from
// it.
struct PlayScene {
  Engine::Host host;
  Runtime& runtime = host.GetRuntime();
  Engine::RenderWorld& render = host.Render();
  Engine::Tween::TweenEngine& tweens = host.Tweens();
  std::shared_ptr<Engine::Material> ballMaterial = std::make_shared<Engine::Material>();
  Figure* figure = nullptr;
  Caster* caster = nullptr;

  PlayScene() {
    Engine::Scene& scene = runtime.ActiveScene();
    for (int i = 0; i < static_colliders; ++i) {
      GameObject& wall = scene.CreateObject("wall");
      const float side = i % 2 == 0 ? -1.0f : 1.0f;
      // Each index gets a place of its own: two sides, ten columns, five rows and ten layers make
      // 1,000. Wall 457 stands at x 12, y 0 and z 32. The innermost walls are centred at 4 on
      // either side, clear of the balls' lanes between -1 and 1.
      wall.GetTransform().SetPosition(Vector3(side * (4.0f + static_cast<float>(i / 2 % 10)),
                                              static_cast<float>(i / 20 % 5) - 2.0f,
                                              static_cast<float>(i / 100) * 8.0f));
      wall.AddComponent<Engine::BoxCollider>().SetSize(Vector3(0.8f, 0.8f, 0.8f));
    }
    // Pulsing and turning decoration (rings, road marks): drawn, never collided with.
    for (int i = 0; i < decorations; ++i) {
      GameObject& decoration = scene.CreateObject("decoration");
      decoration.GetTransform().SetPosition(Vector3(0.0f, -3.0f, static_cast<float>(i) * 0.2f));
      decoration.AddComponent<Engine::MeshRenderer>().SetSharedMaterial(ballMaterial);
      Engine::Transform& transform = decoration.GetTransform();
      if (i % 2 == 0) {
        // Endless loops keep the tween count steady: the 500 here and the balls' 500 colour tweens
        // make the 1,000.
        tweens.Scale(transform, 1.2f, 0.5f).SetLoops(-1);
      } else {
        tweens.LocalRotate(transform, Vector3(0.0f, 0.0f, 90.0f), 2.0f).SetLoops(-1);
      }
    }
    GameObject& end = scene.CreateObject("end");
    end.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 100.0f));
    // Wide enough to stand across every box cast's start position, it gives those that meet
    // nothing nearer something to hit.
    end.AddComponent<Engine::BoxCollider>().SetSize(Vector3(10.0f, 10.0f, 1.0f));

    GameObject& figureObject = scene.CreateObject("figure");
    figureObject.AddComponent<Engine::SphereCollider>().SetIsTrigger(true);
    figure = &figureObject.AddComponent<Figure>();

    auto& stream = scene.CreateObject("balls").AddComponent<Engine::BallStream>(ballSpeed, dieZ, startZ);
    for (int i = 0; i < balls; ++i) {
      GameObject& ball = scene.CreateObject("ball");
      ball.SetTag("CellBall");
      // Nine lanes, with the balls spaced 0.14 apart in z. Ball 250 starts at x 0, y 1 and z 25.
      // The product is already a float when it is divided by balls, so no fraction is lost.
      ball.GetTransform().SetPosition(Vector3(static_cast<float>(i % 3 - 1), static_cast<float>(i / 3 % 3 - 1),
                                              dieZ + (startZ - dieZ) * static_cast<float>(i) / balls));
      ball.AddComponent<Engine::SphereCollider>().SetRadius(0.3f);
      ball.AddComponent<Engine::RigidBody>().SetIsKinematic(true);
      stream.Add(ball.GetTransform());
      auto& look = ball.AddComponent<Engine::MeshRenderer>();
      look.SetSharedMaterial(ballMaterial);
      Engine::Tween::RenderTweens::PropertyColor(tweens, look, "_Color", Engine::Color(1.0f, 0.3f, 0.2f, 1.0f), 0.5f)
          .SetLoops(-1);
    }

    GameObject& parts = scene.CreateObject("parts");
    auto& split = parts.AddComponent<SplitParts>();
    for (int i = 0; i < halves; ++i) {
      GameObject& half = scene.CreateObject("half");
      // Partners differ only in x, by 0.4, which is twice the collider radius, so they start just
      // touching. Half 16 is at x 2.8 and half 17 at 3.2, both at z 3.
      const Vector3 home(static_cast<float>(i / 2 % 5) * 3.0f - 6.0f + (i % 2 == 0 ? -0.2f : 0.2f), 3.0f,
                         static_cast<float>(i / 10) * 3.0f);
      half.GetTransform().SetPosition(home);
      half.AddComponent<Engine::SphereCollider>().SetRadius(0.2f);
      auto& body = half.AddComponent<Engine::RigidBody>();
      body.SetMass(0.5f);
      // Body and home are pushed together, in pair order, because SplitParts matches them by
      // index.
      split.bodies.push_back(&body);
      split.homes.push_back(home);
    }

    for (int i = 0; i < particle_systems; ++i) {
      Engine::Runtime::BuildScope build(runtime);
      auto& effect = scene.CreateObject("effect").AddComponent<Engine::ParticleSystem>();
      effect.GetTransform().SetPosition(Vector3(static_cast<float>(i) - 10.0f, 5.0f, 10.0f));
      effect.Main().startLifetime = 1.0f;
      effect.Main().startSpeed = 3.0f;
      effect.Main().gravityModifier = 0.5f;
      effect.Main().maxParticles = particles_each;
      // At 200 a second, each living one second, the system levels off at 200 particles, just its
      // cap.
      effect.Emission().rateOverTime = static_cast<float>(particles_each);
    }

    caster = &scene.CreateObject("caster").AddComponent<Caster>();
    // Warm up: starts, trigger pairs, particle systems full, buffers grown to their working size.
    for (int i = 0; i < 3 * burst_frames; ++i) runtime.Step(frame_time);
  }
};

void BusiestPlayFrame(benchmark::State& state) {
  PlayScene play;
  // The entries made during warm-up are taken off, so the rate covers the timed frames alone.
  const int entriesBefore = play.figure->entries;
  VexloBench::TimeFrames(state, [&] { play.runtime.Step(frame_time); });
  const auto frames = static_cast<double>(state.iterations());
  state.counters["trigger_entries_per_frame"] =
      benchmark::Counter(static_cast<double>(play.figure->entries - entriesBefore) / frames);
  // Counted after the timing, this shows whether the load was really there: 20 full systems give
  // 4,000.
  std::size_t particles = 0;
  for (const Engine::ParticleSystem* system : play.render.ParticleSystems()) particles += system->ParticleCount();
  state.counters["particles"] = benchmark::Counter(static_cast<double>(particles));
  state.counters["tweens"] = benchmark::Counter(static_cast<double>(play.tweens.ActiveCount()));
}

BENCHMARK(BusiestPlayFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
