// The play scene as the game builds it, headless, at its busiest: 40 balls in flight (the
// spawner's own on a level with a beat in every slot, topped up with balls of its templates that
// go round again), a 1 s hitch of the song's clock caught up in one frame once a second (8 slots
// spawned at once), a ball split every fifth frame (its halves bursting, sparks and a "+10", so
// about 12 split parts and 10 score hints live), the palette's colour transition and the rings
// running. The desktop plugin stands in for the phone's, as in the game.
//
// Time per frame is measured frame by frame; heap allocations (the global operator new replaced)
// are counted apart for frames that create nothing and for those that spawn, split or start a
// colour transition.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "TimedFrames.h"
#include "level/LevelData.h"
#include "lobby/GameContext.h"
#include "lobby/PlayHandOver.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/math/Random.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Handle.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/host/Host.h"
#include "platform/java/JavaEnvironment.h"
#include "platform/java/JavaRegistry.h"
#include "platform/plugin/DesktopPlugin.h"
#include "play/VexloScene.h"
#include "play/VexloSceneBuilder.h"
#include "play/balls/BallLevel.h"
#include "play/balls/CellBall.h"
#include "play/balls/CellBallSplitPart.h"
#include "play/figure/Player.h"
#include "play/look/VexloBackground.h"
#include "support/AllocationCount.h"
#include "support/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using Pelk::Vexlo::BallLevel;
using Pelk::Vexlo::CellBall;
using Pelk::Vexlo::VexloScene;
using Pelk::Vexlo::VexloSceneBuilder;
using VexloBench::frame_time;

// Balls of the spawner's templates, without the marker so they are never cut, that go round:
// with the spawner's own (6 to 18 at a time) at least 40 are in flight (balls_min).
constexpr int topped_up = 36;
constexpr int frames_per_hitch = 60;
constexpr int frames_per_split = 5;
// Ten minutes of slots: the level outlasts any run of the benchmark.
constexpr int level_slots = 8 * 600;
constexpr int warm_up_frames = 4 * frames_per_hitch;
// The song's clock jumps this far in the hitch frame.
constexpr auto hitch = std::chrono::seconds(1);
// Balls that pass this line, in front of the die plane, start again far down the track.
constexpr float recycle_z = -6.0f;

// A private data folder for the run, removed at its end.
class PrivateData {
 public:
  PrivateData() { ::setenv(Engine::DataFolders::privateDataVariable, folder.Path().c_str(), 1); }
  ~PrivateData() { ::unsetenv(Engine::DataFolders::privateDataVariable); }
  PrivateData(const PrivateData&) = delete;
  PrivateData& operator=(const PrivateData&) = delete;

  const fs::path& Path() const { return folder.Path(); }

 private:
  VexloTest::ScratchFolder folder{"vexlo-bench-play"};
};

// Keeps the topped-up balls in flight: one that has flown past the figure starts again at the
// spawn point, so none is made or destroyed while frames are timed.
class GoRound : public Engine::Component {
 public:
  std::vector<Engine::Handle<CellBall>> balls;

 protected:
  void Update() override {
    for (const auto& ball : balls) {
      if (!ball) continue;
      Engine::Transform& tf = ball->GetTransform();
      Engine::Vector3 position = tf.Position();
      if (position.z >= recycle_z) continue;
      position.z += VexloSceneBuilder::start_z - recycle_z;
      tf.SetPosition(position);
    }
  }
};

// The scene's top-level objects that carry a T.
template <class T>
std::vector<T*> Roots(Engine::Scene& scene) {
  std::vector<T*> found;
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    if (auto* component = scene.GetRoot(i).GetComponent<T>()) found.push_back(component);
  }
  return found;
}

void BusiestFrames(benchmark::State& state) {
  PrivateData data;
  Engine::Java::JavaRegistry registry;
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  Engine::Plugin::DesktopPlugin plugin(registry, runtime, data.Path() / "converted");
  Engine::Java::JavaEnvironment::SetCurrent(&registry);
  Engine::Random::InitState(11);
  runtime.Monotonic().Freeze(Engine::MonotonicClock::TimePoint(std::chrono::hours(1)));
  auto level = std::make_shared<Pelk::Vexlo::LevelData>();
  level->SetLevel(std::vector<float>(level_slots, 60.0f));
  Pelk::Vexlo::GameContext::blackboard.Put(Pelk::Vexlo::PlayHandOver::key_level_data, level);
  // The bundled song plays on the headless sound, its position on the monotonic clock.
  Pelk::Vexlo::GameContext::blackboard.Put(Pelk::Vexlo::PlayHandOver::key_audio_file,
                                           (Engine::DataFolders::Assets() / "demo_song.wav").string());
  VexloSceneBuilder::Register(runtime);
  runtime.LoadScene(Pelk::Vexlo::PlayHandOver::play_scene);
  // A player who has seen the first-run help: the run plays from its first frame.
  Pelk::Vexlo::PlayerSettings().SetHelpSeen(true);
  const auto step = [&runtime](Engine::MonotonicClock::Duration clock) {
    runtime.Monotonic().Advance(clock);
    runtime.Step(frame_time);
  };
  const auto frameClock = std::chrono::duration_cast<Engine::MonotonicClock::Duration>(
      std::chrono::duration<double>(static_cast<double>(frame_time)));
  step(frameClock);
  // Hits cost no health here: the level plays on at full speed, never behind the result dialog.
  runtime.FindObject(VexloSceneBuilder::figure_name)->GetComponent<Pelk::Vexlo::Player>()->health = 1 << 30;

  // Top up to the flight count with balls of the spawner's templates, spread down the track.
  BallLevel& spawner = *runtime.FindObject(VexloSceneBuilder::spawner_name)->GetComponent<BallLevel>();
  auto& goRound = runtime.CreateObject("GoRound").AddComponent<GoRound>();
  for (int i = 0; i < topped_up; ++i) {
    const auto& ballTemplate = *spawner.template_cells[static_cast<std::size_t>(i) % spawner.template_cells.size()];
    CellBall& ball = *ballTemplate.Instantiate(runtime.ActiveScene()).GetComponent<CellBall>();
    Engine::Vector3 position = ball.GetTransform().Position();
    position.z = recycle_z + (VexloSceneBuilder::start_z - recycle_z) * static_cast<float>(i) / topped_up;
    ball.GetTransform().SetPosition(position);
    ball.MoveTo(spawner.diePosition, Engine::Vector3(0.0f, 0.0f, -VexloSceneBuilder::ball_speed));
    ball.SetColor(VexloSceneBuilder::palette[i % std::size(VexloSceneBuilder::palette)]);
    ball.SetSplitable(false);
    goRound.balls.emplace_back(ball);
  }

  const Pelk::Vexlo::VexloBackground& background = *Pelk::Vexlo::VexloBackground::Instance();
  int frame = 0;
  bool created = false;
  // The ball to cut in the coming frame, if it cuts one: the nearest marked ball ahead of the figure.
  const auto toCut = [&]() -> CellBall* {
    if (frame % frames_per_split != 0) return nullptr;
    CellBall* nearest = nullptr;
    for (CellBall* ball : Roots<CellBall>(runtime.ActiveScene())) {
      if (!ball->IsSplitable() || ball->GetTransform().Position().z < 0.0f) continue;
      if (!nearest || ball->GetTransform().Position().z < nearest->GetTransform().Position().z) nearest = ball;
    }
    return nearest;
  };
  // The cut comes first, as the aimed line's ray makes it early in the game's frame.
  // A marked ball gone by uncut makes its "Miss", late in the frame: the label's tweens start in the
  // next one.
  const Pelk::Vexlo::PlayRun& run =
      *runtime.FindObject(VexloSceneBuilder::controller_name)->GetComponent<Pelk::Vexlo::VexloScene>()->run;
  bool missed = false;
  const auto busyFrame = [&](CellBall* cut) {
    const bool hitchFrame = frame % frames_per_hitch == 0;
    const int slotsBefore = spawner.createIndex;
    const int colourBefore = background.pickColorIndex;
    const int missesBefore = run.Misses();
    if (cut) cut->Split(cut->GetTransform().Position());
    step(hitchFrame ? std::chrono::duration_cast<Engine::MonotonicClock::Duration>(hitch) : frameClock);
    // A new colour transition makes its tweens.
    created = cut || spawner.createIndex != slotsBefore || background.pickColorIndex != colourBefore || missed;
    missed = run.Misses() != missesBefore;
    created = created || missed;
    ++frame;
  };
  for (int i = 0; i < warm_up_frames; ++i) busyFrame(toCut());

  double idleAllocations = 0.0, creatingAllocations = 0.0, hitchMilliseconds = 0.0, worstMilliseconds = 0.0;
  int idleFrames = 0, creatingFrames = 0, hitchFrames = 0, hitchSlots = 0;
  std::size_t mostBalls = 0, fewestBalls = SIZE_MAX;
  double liveParts = 0.0, liveHints = 0.0;
  const Engine::GameObject& hints = *runtime.FindObject("ScoreHints");
  for (auto _ : state) {
    // Finding the ball to cut is the benchmark's part, not the frame's: outside the timing. So is
    // the headless sound's record of what it played, which a sound device keeps none of: emptied
    // each frame, it never grows in one.
    CellBall* cut = toCut();
    host.Audio().Headless().ClearPlays();
    const bool hitchFrame = frame % frames_per_hitch == 0;
    const int slotsBefore = spawner.createIndex;
    const std::size_t before = VexloTest::AllocationCount();
    const auto start = std::chrono::steady_clock::now();
    busyFrame(cut);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double allocations = static_cast<double>(VexloTest::AllocationCount() - before);
    state.SetIterationTime(seconds);
    worstMilliseconds = std::max(worstMilliseconds, seconds * 1000.0);
    if (hitchFrame) {
      hitchMilliseconds += seconds * 1000.0;
      hitchSlots += spawner.createIndex - slotsBefore;
      ++hitchFrames;
    }
    if (created) {
      creatingAllocations += allocations;
      ++creatingFrames;
    } else {
      idleAllocations += allocations;
      ++idleFrames;
    }
    const std::size_t flying = Roots<CellBall>(runtime.ActiveScene()).size();
    mostBalls = std::max(mostBalls, flying);
    fewestBalls = std::min(fewestBalls, flying);
    liveParts += static_cast<double>(Roots<Pelk::Vexlo::CellBallSplitPart>(runtime.ActiveScene()).size());
    liveHints += static_cast<double>(hints.ChildCount());
  }
  const auto perFrame = [](double total, int frames) { return frames > 0 ? total / frames : 0.0; };
  state.counters["allocs_per_idle_frame"] = perFrame(idleAllocations, idleFrames);
  state.counters["allocs_per_creating_frame"] = perFrame(creatingAllocations, creatingFrames);
  state.counters["idle_frames"] = idleFrames;
  state.counters["hitch_frame_ms"] = perFrame(hitchMilliseconds, hitchFrames);
  state.counters["slots_per_hitch_frame"] = perFrame(hitchSlots, hitchFrames);
  state.counters["worst_frame_ms"] = worstMilliseconds;
  state.counters["balls_min"] = static_cast<double>(fewestBalls);
  state.counters["balls_max"] = static_cast<double>(mostBalls);
  const double frames = static_cast<double>(state.iterations());
  state.counters["split_parts_live"] = liveParts / frames;
  state.counters["score_hints_live"] = liveHints / frames;
  Pelk::Vexlo::GameContext::blackboard.RemoveAll();
  Engine::Java::JavaEnvironment::SetCurrent(nullptr);
}

}  // namespace

BENCHMARK(BusiestFrames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3000);

BENCHMARK_MAIN();
