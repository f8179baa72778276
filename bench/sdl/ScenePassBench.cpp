// Frames of the check scene's world at 1280x720 in a real window: a gradient background, a road,
// 500 lit balls flying toward the camera and 20 particle systems, without the user interface.
// Reported beside the frame time: our own CPU time for building the draw lists, draw calls per
// frame and frames per second. Set VEXLO_BENCH_SCREENSHOT to a PNG path to keep the last frame.

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "check/CheckScene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/RenderWorld.h"
#include "platform/sdl/PngScreenCapture.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/gl/Renderer.h"

namespace {

constexpr float frameTime = 1.0f / 60.0f;
// Long enough for the particle systems to reach their full count before measuring.
constexpr int warm_up_frames = 90;
constexpr const char* scenePath = "Bench/CheckWorld";

struct PlayScene {
  Engine::Sdl::Window window{{1280, 720, "Vexlo bench", false}};
  Engine::Sdl::Renderer renderer{window.Dialect()};
  Engine::Runtime runtime;
  Engine::RenderWorld world{runtime};

  PlayScene() {
    runtime.RegisterScene(scenePath, Engine::CheckScene::BuildWorld);
    runtime.LoadScene(scenePath);
    for (int i = 0; i < warm_up_frames; ++i) runtime.Step(frameTime);
  }

  void Frame() {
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
