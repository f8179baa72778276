// The play scene in the game's window as `vexlo --play --autoplay` shows it: the bot plays the demo
// song's level while every frame is drawn and presented. Reported: frames per second, the median
// frame and the longest one after the first second, and the heap allocations (a counting global
// operator new, every thread) of frames that create nothing (no ball spawned, no split, no colour
// transition, in the frame or the one before it, whose new objects it draws first) beside those of
// all frames, both after the first second (in which the driver compiles its shaders, and the
// textures are loaded, as the first balls are drawn). Needs an X display: run under `xvfb-run -a -s "-screen 0
// 1280x720x24"`.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "framework/events/EventCentre.h"
#include "framework/events/Listener.h"
#include "lobby/LobbySceneBuilder.h"
#include "lobby/PlayHandOver.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/FrameSystem.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/java/JavaEnvironment.h"
#include "platform/java/JavaRegistry.h"
#include "platform/plugin/DesktopPlugin.h"
#include "platform/sdl/DesktopRunner.h"
#include "play/SplitEvt.h"
#include "play/VexloSceneBuilder.h"
#include "play/balls/BallLevel.h"
#include "play/look/VexloBackground.h"
#include "support/AllocationCount.h"
#include "support/ScratchFolder.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int frames_to_run = 900;
constexpr double settle_seconds = 1.0;

// At the end of each frame's step: when it ended, the allocations so far and whether the play made
// something in it.
class FrameProbe : public Engine::FrameSystem {
 public:
  struct Mark {
    Clock::time_point at;
    std::size_t allocations;
    bool created;
  };

  explicit FrameProbe(Engine::Runtime& runtime) : runtime(runtime) {
    marks.reserve(frames_to_run + 16);
    runtime.AddSystem(*this);
    PelkGame::Framework::EventCentre::Instance().AddListener(Listener());
  }
  ~FrameProbe() override {
    PelkGame::Framework::EventCentre::Instance().RemoveListener(Listener());
    runtime.RemoveSystem(*this);
  }

  Engine::FrameStage Stage() const override { return Engine::FrameStage::Audio; }
  void AfterRoutines(float, float) override {
    const Engine::GameObject* spawnerObject = runtime.FindObject(Pelk::Vexlo::VexloSceneBuilder::spawner_name);
    const auto* spawner = spawnerObject ? spawnerObject->GetComponent<Pelk::Vexlo::BallLevel>() : nullptr;
    const auto* background = Pelk::Vexlo::VexloBackground::Instance();
    const int spawned = spawner ? spawner->createIndex : -1;
    const int colour = background ? background->pickColorIndex : -1;
    const bool created = splits > 0 || spawned != lastSpawned || colour != lastColour;
    splits = 0;
    lastSpawned = spawned;
    lastColour = colour;
    marks.push_back({Clock::now(), VexloTest::AllocationCount(), created});
  }

  const std::vector<Mark>& Marks() const { return marks; }

 private:
  void OnSplit(const Pelk::Vexlo::SplitEvt*) { ++splits; }
  PelkGame::Framework::Listener<Pelk::Vexlo::SplitEvt> Listener() {
    return PelkGame::Framework::Listener<Pelk::Vexlo::SplitEvt>::Bind<&FrameProbe::OnSplit>(*this);
  }

  Engine::Runtime& runtime;
  std::vector<Mark> marks;
  int splits = 0;
  int lastSpawned = -1;
  int lastColour = -1;
};

void PlayInTheWindow(benchmark::State& state) {
  const VexloTest::ScratchFolder data("vexlo-bench-window");
  ::setenv(Engine::DataFolders::privateDataVariable, data.Path().c_str(), 1);
  for (auto _ : state) {
    Engine::Java::JavaRegistry registry;
    Engine::Sdl::DesktopRunner runner({.name = "vexlo-bench-window", .windowTitle = "Vexlo"});
    const std::string frames = std::to_string(frames_to_run);
    const char* arguments[] = {"vexlo-bench-window", "--frames", frames.c_str()};
    if (runner.Parse(3, arguments)) return state.SkipWithError("the runner refused its command line");
    Engine::Runtime& runtime = runner.GetHost().GetRuntime();
    Engine::Plugin::DesktopPlugin plugin(registry, runtime);
    Engine::Java::JavaEnvironment::SetCurrent(&registry);
    Pelk::Vexlo::LobbySceneBuilder::Register(runtime);
    Pelk::Vexlo::VexloSceneBuilder::Register(runtime, {.autoplay = 1.0f});
    Pelk::Vexlo::PlayHandOver::PlayWithFallbackLevel(
        runtime, (Engine::DataFolders::Assets() / Pelk::Vexlo::LobbySceneBuilder::demo_song).string());
    FrameProbe probe(runtime);
    Engine::Log::SetConsoleEnabled(false);
    const int exit = runner.Run();
    Engine::Log::SetConsoleEnabled(true);
    Engine::Java::JavaEnvironment::SetCurrent(nullptr);
    if (exit != Engine::Sdl::DesktopRunner::exit_ok) return state.SkipWithError("no window (is there an X display?)");

    const auto& marks = probe.Marks();
    if (marks.size() < 3) return state.SkipWithError("too few frames");
    std::vector<double> frameMs;
    double longestAfterSettling = 0.0, idleAllocations = 0.0, allAllocations = 0.0;
    int idleFrames = 0, settledFrames = 0;
    for (std::size_t i = 1; i < marks.size(); ++i) {
      const double ms = std::chrono::duration<double, std::milli>(marks[i].at - marks[i - 1].at).count();
      frameMs.push_back(ms);
      if (std::chrono::duration<double>(marks[i].at - marks.front().at).count() <= settle_seconds) continue;
      longestAfterSettling = std::max(longestAfterSettling, ms);
      ++settledFrames;
      const auto allocations = static_cast<double>(marks[i].allocations - marks[i - 1].allocations);
      allAllocations += allocations;
      // The interval holds the drawing of the frame before and the step of this one.
      if (!marks[i].created && !marks[i - 1].created) {
        idleAllocations += allocations;
        ++idleFrames;
      }
    }
    const double seconds = std::chrono::duration<double>(marks.back().at - marks.front().at).count();
    state.SetIterationTime(seconds);
    std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<std::ptrdiff_t>(frameMs.size() / 2), frameMs.end());
    state.counters["fps"] = static_cast<double>(frameMs.size()) / seconds;
    state.counters["frame_ms_median"] = frameMs[frameMs.size() / 2];
    state.counters["longest_after_1s_ms"] = longestAfterSettling;
    state.counters["allocs_per_frame"] = idleFrames > 0 ? idleAllocations / idleFrames : -1.0;
    state.counters["idle_frames"] = idleFrames;
    state.counters["allocs_per_any_frame"] = allAllocations / std::max(settledFrames, 1);
  }
}

BENCHMARK(PlayInTheWindow)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace

BENCHMARK_MAIN();
