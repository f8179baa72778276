// Frames of a play-like scene at 1280x720 in a real window: a gradient background, a road, 500
// lit balls flying toward the camera and 20 looping particle systems of 200 particles. Reported
// beside the frame time: our own CPU time for building the draw lists, draw calls per frame and
// frames per second. Set VEXLO_BENCH_SCREENSHOT to a PNG path to keep the last frame.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/sdl/PngScreenCapture.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/Window.h"

namespace {

using Engine::Color;
using Engine::Material;
using Engine::ShaderKind;
using Engine::Vector3;

constexpr int balls = 500;
constexpr int particleSystems = 20;
constexpr int particlesPerSystem = 200;
constexpr float frameTime = 1.0f / 60.0f;
constexpr float ballSpeed = 12.0f;
// Balls fly from the far end of the road to just behind the camera, then start again.
constexpr float farthest = 90.0f;
constexpr float nearest = -2.0f;

const Color palette[] = {{0.95f, 0.25f, 0.35f}, {0.2f, 0.75f, 0.95f}, {0.98f, 0.8f, 0.2f},
                         {0.45f, 0.9f, 0.45f},  {0.8f, 0.4f, 0.95f},  {1.0f, 0.55f, 0.2f}};

struct PlayScene {
  Engine::Sdl::Window window{{1280, 720, "Vexlo bench", false}};
  Engine::Sdl::Renderer renderer{window.Dialect()};
  Engine::Runtime runtime;
  Engine::RenderWorld world{runtime};
  std::vector<Engine::Transform*> ballPlaces;

  PlayScene() {
    auto& camera = runtime.CreateObject("camera").AddComponent<Engine::Camera>();
    camera.GetTransform().SetPosition(Vector3(0.0f, 3.0f, -6.0f));
    camera.GetTransform().SetEulerAngles(Vector3(12.0f, 0.0f, 0.0f));
    auto sky = std::make_shared<Material>(ShaderKind::GradientBackground);
    sky->SetColor("ColorA", Color(0.06f, 0.05f, 0.2f));
    sky->SetColor("ColorB", Color(0.55f, 0.3f, 0.65f));
    camera.SetBackground(sky);

    auto lit = std::make_shared<Material>(ShaderKind::Lit);
    auto& road = runtime.CreateObject("road").AddComponent<Engine::MeshRenderer>(Engine::MeshShape::Box);
    road.SetSharedMaterial(lit);
    road.SetPropertyColor("_Color", Color(0.16f, 0.14f, 0.3f));
    road.GetTransform().SetPosition(Vector3(0.0f, -0.1f, 45.0f));
    road.GetTransform().SetLocalScale(Vector3(8.0f, 0.2f, 100.0f));
    for (float side : {-4.0f, 4.0f}) {
      auto& edge = runtime.CreateObject("edge").AddComponent<Engine::LineRenderer>();
      edge.SetPositions({Vector3(side, 0.02f, -5.0f), Vector3(side, 0.02f, 95.0f)});
      edge.SetWidth(0.12f);
      edge.SetColor(Color(0.4f, 0.9f, 1.0f, 0.9f));
    }

    Engine::Random::InitState(7);
    for (int i = 0; i < balls; ++i) {
      auto& ball = runtime.CreateObject("ball").AddComponent<Engine::MeshRenderer>(Engine::MeshShape::Sphere);
      ball.SetSharedMaterial(lit);
      ball.SetPropertyColor("_Color", palette[i % std::size(palette)]);
      Engine::Transform& place = ball.GetTransform();
      place.SetPosition(Vector3(Engine::Random::Range(-3.5f, 3.5f), Engine::Random::Range(0.4f, 3.0f), Engine::Random::Range(nearest, farthest)));
      place.SetLocalScale(Vector3::One() * 0.6f);
      ballPlaces.push_back(&place);
    }
    for (int i = 0; i < particleSystems; ++i) {
      Engine::Runtime::BuildScope build(runtime);
      auto& system = runtime.CreateObject("sparks").AddComponent<Engine::ParticleSystem>();
      system.GetTransform().SetPosition(Vector3(i % 2 == 0 ? -3.0f : 3.0f, 0.5f, 4.0f + 4.0f * (i / 2)));
      system.GetTransform().SetEulerAngles(Vector3(-90.0f, 0.0f, 0.0f));
      system.Main().startLifetime = 1.0f;
      system.Main().startSpeed = 2.5f;
      system.Main().startSize = 0.25f;
      system.Main().startColor = palette[(i + 2) % std::size(palette)];
      system.Main().maxParticles = particlesPerSystem;
      system.Emission().rateOverTime = particlesPerSystem / system.Main().startLifetime;
    }
    // Particles up to their full count before measuring.
    for (int i = 0; i < 90; ++i) runtime.Step(frameTime);
  }

  void Frame() {
    for (Engine::Transform* place : ballPlaces) {
      Vector3 p = place->Position();
      p.z -= ballSpeed * frameTime;
      if (p.z < nearest) p.z = farthest;
      place->SetPosition(p);
    }
    runtime.Step(frameTime);
    int width = 0, height = 0;
    window.PixelSize(width, height);
    renderer.SetBackground(*world.MainCamera());
    renderer.BeginFrame(width, height);
    renderer.DrawScene(world);
    renderer.EndFrame();
    window.Present();
  }
};

void PlayFrame(benchmark::State& state) {
  PlayScene scene;
  double buildMilliseconds = 0.0;
  int drawCalls = 0;
  for (auto _ : state) {
    scene.Frame();
    buildMilliseconds += scene.renderer.Scene().BuildMilliseconds();
    drawCalls = scene.renderer.Scene().DrawCalls();
  }
  const auto frames = static_cast<double>(state.iterations());
  state.counters["build_ms"] = buildMilliseconds / frames;
  state.counters["draw_calls"] = drawCalls;
  state.counters["fps"] = benchmark::Counter(frames, benchmark::Counter::kIsRate);
  if (const char* file = std::getenv("VEXLO_BENCH_SCREENSHOT")) {
    Engine::Sdl::PngScreenCapture::WritePng(scene.renderer.ReadFrame(), file);
  }
}
BENCHMARK(PlayFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5.0);

}  // namespace

BENCHMARK_MAIN();
