// Frames of the stair road busier than any round: 40 treads sweeping at once (the latest one
// aimed with its box cast every frame), 8 gems turning in their beams, the user interface laid
// out, and every sweep's log line per frame, counted by a sink of the thread's own. Heap
// allocations during the timed frames are counted by replacing the global operator new.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string_view>

#include "TimedFrames.h"
#include "minigame/GameManager.h"
#include "minigame/OmbrinScene.h"
#include "minigame/TargetManager.h"
#include "platform/core/io/Log.h"
#include "platform/core/math/Random.h"
#include "platform/core/object/GameObject.h"
#include "platform/host/Host.h"

namespace {

using Pelk::Ombrin::GameManager;
using Pelk::Ombrin::OmbrinScene;
using VexloBench::frame_time;

constexpr int sweeping_treads = 40;
constexpr int warm_up_frames = 180;

void BusyRoadFrame(benchmark::State& state) {
  std::size_t lines = 0;
  const Engine::ScopedThreadSink sink([&lines](Engine::LogLevel, std::string_view) { ++lines; });
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  OmbrinScene::Register(runtime);
  Engine::Random::InitState(7);
  runtime.LoadScene(OmbrinScene::path);
  runtime.Step(frame_time);
  GameManager& manager = *runtime.FindObject(OmbrinScene::manager_name)->GetComponent<GameManager>();
  for (int i = 0; i < sweeping_treads; ++i) {
    if (i % 2 == 0) {
      manager.FromRight();
    } else {
      manager.FromLeft();
    }
  }
  // Warm up: starts, the sweeps' first legs, buffers grown to their working size.
  for (int i = 0; i < warm_up_frames; ++i) runtime.Step(frame_time);
  lines = 0;
  VexloBench::TimeFrames(state, [&runtime] { runtime.Step(frame_time); });
  state.counters["log_lines_per_frame"] =
      benchmark::Counter(static_cast<double>(lines) / static_cast<double>(state.iterations()));
  state.counters["gems"] = static_cast<double>(manager.targetManager->targets.size());
}

}  // namespace

BENCHMARK(BusyRoadFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
