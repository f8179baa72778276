/*
 * Runs whole frames of the runtime and checks which component hooks are called, in what order and
 * with what times. Recorder components write each hook into a trace that is declared before the
 * runtime, since destroying the runtime still writes to it. Step takes the frame's length by hand,
 * so no test waits for real time. Further tests cover time scale, failing hooks, pause, quit and
 * the two clocks that can be frozen.
 */
#include "platform/core/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>

#include "Recorder.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"

namespace {

using CoreTest::Only;
using CoreTest::Recorder;
using CoreTest::Trace;
using Engine::Component;
using Engine::GameObject;
using Engine::Runtime;

constexpr float frame = 1.0f / 60.0f;

TEST(Runtime, OneFrameRunsItsPhasesInOrder) {
  Trace trace;
  Runtime runtime;
  // With 0.01 s steps the first frame of 0.015 s makes one physics step and carries 0.005 s.
  runtime.Time().SetFixedDeltaTime(0.01f);
  GameObject& object = runtime.CreateObject("a");
  object.AddComponent<Recorder>(trace);
  // Awake runs inside AddComponent, before any frame; Start waits for the first frame.
  EXPECT_EQ(trace, Trace{"a.Awake"});
  runtime.Step(0.015f);
  EXPECT_EQ(trace, (Trace{"a.Awake", "a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
  trace.clear();
  // Destroy only marks the object: it still gets its calls in the next frame, and OnDestroy
  // follows after LateUpdate.
  runtime.Destroy(object);
  runtime.Step(0.005f);
  // 0.005 carried from the first frame makes one step here.
  EXPECT_EQ(trace, (Trace{"a.FixedUpdate", "a.Update", "a.LateUpdate", "a.OnDestroy"}));
}

TEST(Runtime, ComponentCreatedDuringAFrameWakesAtOnceAndStartsBeforeItsFirstFrameCall) {
  Trace trace;
  Runtime runtime;
  runtime.Time().SetFixedDeltaTime(1.0f);  // keeps physics steps out of this trace
  Recorder& spawner = runtime.CreateObject("spawner").AddComponent<Recorder>(trace);
  spawner.onUpdate = [&](Recorder& self) {
    // The Recorder counts an update before it calls this action, so its first call sees 1 and only
    // one object is made.
    if (self.updates == 1) {
      GameObject& made = self.GetRuntime().CreateObject("made");
      made.AddComponent<Recorder>(trace);
      trace.push_back("created");
    }
  };
  runtime.Step(frame);
  runtime.Step(frame);
  // "made.Awake" comes before "created", so it ran within AddComponent. The new component gets
  // neither Update nor LateUpdate in that frame; its Start opens the next one, ahead of all
  // updates.
  EXPECT_EQ(trace,
            (Trace{"spawner.Awake", "spawner.Start", "spawner.Update", "made.Awake", "created", "spawner.LateUpdate",
                   "made.Start", "spawner.Update", "made.Update", "spawner.LateUpdate", "made.LateUpdate"}));
}

TEST(Runtime, DisabledComponentsAndInactiveObjectsWaitToStart) {
  Trace trace;
  Runtime runtime;
  Recorder& disabled = runtime.CreateObject("disabled").AddComponent<Recorder>(trace);
  disabled.SetEnabled(false);
  GameObject& hidden = runtime.CreateObject("hidden");
  // Made inactive before the component is added, which still wakes at once; only its Start is held
  // back.
  hidden.SetActive(false);
  hidden.AddComponent<Recorder>(trace);
  runtime.Step(frame);
  EXPECT_EQ(trace, (Trace{"disabled.Awake", "hidden.Awake"}));
  disabled.SetEnabled(true);
  hidden.SetActive(true);
  runtime.Step(frame);
  EXPECT_EQ(Only(trace, "Start"), (Trace{"disabled.Start", "hidden.Start"}));
  // One update from two frames: the frame it spent disabled is not made up for later.
  EXPECT_EQ(disabled.updates, 1);
}

TEST(Runtime, PhysicsStepsComeFromAnAccumulator) {
  struct Case {
    const char* name;
    float step;
    float timeScale;
    std::vector<float> frames;
    int steps;
    double carried;
  };
  const Case cases[] = {
      {"a 0.05 s frame makes 2 steps and carries 0.01 s", 0.02f, 1.0f, {0.05f}, 2, 0.01},
      {"the carried time makes a third step later", 0.02f, 1.0f, {0.05f, 0.01f}, 3, 0.0},
      {"short frames add up", 0.02f, 1.0f, {0.008f, 0.008f, 0.008f}, 1, 0.004},
      {"half time scale halves the steps", 0.02f, 0.5f, {0.08f}, 2, 0.0},
      {"a hitch is capped and the excess dropped", 0.02f, 1.0f, {1.0f}, 8, 0.0},
      {"the step length is a setting", 0.1f, 1.0f, {0.25f}, 2, 0.05},
      {"time scale zero makes none", 0.02f, 0.0f, {0.5f}, 0, 0.0},
  };
  // Scaled frame time is added up and spent in whole steps. The 0.08 s frame at half scale counts
  // as 0.04 s, which is two steps of 0.02 s. The 1 s frame would need 50 steps but stops at 8, and
  // the rest is dropped so that later frames do not have to catch up.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Trace trace;
    Runtime runtime;
    runtime.Time().SetFixedDeltaTime(c.step);
    runtime.Time().SetTimeScale(c.timeScale);
    Recorder& recorder = runtime.CreateObject("body").AddComponent<Recorder>(trace);
    for (float f : c.frames) runtime.Step(f);
    EXPECT_EQ(recorder.fixedUpdates, c.steps);
    // The carried time is a sum of rounded values, so it is compared with a small tolerance.
    EXPECT_NEAR(runtime.Time().FixedAccumulator(), c.carried, 1e-6);
  }
}

class DeltaProbe : public Component {
 public:
  // -1 is no delta the clock would give, so a probe that was not called stands out.
  float fixedDelta = -1.0f;
  float frameDelta = -1.0f;

 protected:
  // Both hooks ask for the same DeltaTime: during a physics step it is the fixed step, and during
  // Update the scaled frame time.
  void FixedUpdate() override { fixedDelta = GetRuntime().Time().DeltaTime(); }
  void Update() override { frameDelta = GetRuntime().Time().DeltaTime(); }
};

TEST(Runtime, GameTimeFollowsTheTimeScaleAndUnscaledTimeDoesNot) {
  Runtime runtime;
  DeltaProbe& probe = runtime.CreateObject("probe").AddComponent<DeltaProbe>();
  runtime.Step(0.1f);
  runtime.Time().SetTimeScale(0.5f);
  runtime.Step(0.1f);
  const Engine::FrameClock& time = runtime.Time();
  // 0.1 s at full scale plus 0.1 s at half scale makes 0.15 s of game time, against 0.2 s
  // unscaled.
  EXPECT_NEAR(time.Time(), 0.15f, 1e-6f);
  EXPECT_NEAR(time.DeltaTime(), 0.05f, 1e-6f);
  EXPECT_NEAR(time.UnscaledTime(), 0.2f, 1e-6f);
  EXPECT_NEAR(time.UnscaledDeltaTime(), 0.1f, 1e-6f);
  EXPECT_EQ(time.FrameCount(), 2u);
  EXPECT_NEAR(probe.frameDelta, 0.05f, 1e-6f);
  EXPECT_FLOAT_EQ(probe.fixedDelta, Engine::FrameClock::defaultFixedDeltaTime);
  // A negative scale is raised to 0, so game time can stop but not run backwards. A negative frame
  // length likewise adds nothing to the unscaled time.
  runtime.Time().SetTimeScale(-3.0f);
  EXPECT_EQ(time.TimeScale(), 0.0f);
  runtime.Step(-1.0f);
  EXPECT_NEAR(time.UnscaledTime(), 0.2f, 1e-6f);
}

TEST(Runtime, AFailingCallIsLoggedWithTheObjectsNameAndTheFrameGoesOn) {
  Trace trace;
  Runtime runtime;
  Recorder& broken = runtime.CreateObject("broken").AddComponent<Recorder>(trace);
  broken.onUpdate = [](Recorder&) { throw std::runtime_error("no level"); };
  Recorder& healthy = runtime.CreateObject("healthy").AddComponent<Recorder>(trace);
  Engine::LogCapture log;
  runtime.Step(frame);
  runtime.Step(frame);
  // One line for each frame: a component that failed is not switched off but called again in the
  // next frame. It also still gets its LateUpdate in the frame that failed.
  EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Update of \"broken\" failed: no level",
                                                   "Update of \"broken\" failed: no level"}));
  EXPECT_EQ(healthy.updates, 2);
  EXPECT_EQ(Only(trace, "LateUpdate"),
            (Trace{"broken.LateUpdate", "healthy.LateUpdate", "broken.LateUpdate", "healthy.LateUpdate"}));
}

TEST(Runtime, PauseAndResumeReachEveryAwakeComponentOnce) {
  Trace trace;
  Runtime runtime;
  runtime.CreateObject("a").AddComponent<Recorder>(trace);
  GameObject& hidden = runtime.CreateObject("hidden");
  hidden.AddComponent<Recorder>(trace);
  hidden.SetActive(false);
  // Drops the Awake entries so that only the pause calls remain.
  trace.clear();
  runtime.SetApplicationPaused(true);
  EXPECT_TRUE(runtime.IsApplicationPaused());
  runtime.SetApplicationPaused(true);
  runtime.SetApplicationPaused(false);
  // The inactive object gets neither call, and setting the pause state it already has sends
  // nothing.
  EXPECT_EQ(trace, (Trace{"a.Pause", "a.Resume"}));
}

TEST(Runtime, QuitCallsTheQuitHooksAtTheEndOfTheFrameThenTheLoopEnds) {
  Trace trace;
  Runtime runtime;
  Recorder& exit = runtime.CreateObject("exit").AddComponent<Recorder>(trace);
  exit.onUpdate = [](Recorder& self) {
    // Asked for in the middle of the third frame, which is still finished before the quit hooks
    // run.
    if (self.updates == 3) self.GetRuntime().Quit();
  };
  runtime.CreateObject("other").AddComponent<Recorder>(trace);
  int frames = 0;
  // The loop asks this function for each frame's length, so counting its calls counts the frames.
  runtime.RunUntilQuit([&] {
    ++frames;
    return frame;
  });
  EXPECT_EQ(frames, 3);
  EXPECT_TRUE(runtime.HasQuit());
  EXPECT_EQ(Only(trace, "Quit"), (Trace{"exit.Quit", "other.Quit"}));
  EXPECT_EQ(trace.back(), "other.Quit");
  runtime.Quit();
  // Quitting again after the end calls no hook a second time.
  EXPECT_EQ(Only(trace, "Quit").size(), 2u);
}

TEST(Runtime, EndingTheRuntimeDestroysEverythingWithCallbacks) {
  Trace trace;
  {
    // The inner block ends the runtime while trace is still alive to take the last entries.
    Runtime runtime;
    GameObject& root = runtime.CreateObject("root");
    root.AddComponent<Recorder>(trace);
    root.CreateChild("child").AddComponent<Recorder>(trace);
    GameObject& kept = runtime.CreateObject("kept");
    kept.AddComponent<Recorder>(trace);
    runtime.KeepAcrossSceneLoads(kept);
  }
  // A child is destroyed before its parent, and an object kept across scene loads goes after those
  // of the scene.
  EXPECT_EQ(Only(trace, "OnDestroy"), (Trace{"child.OnDestroy", "root.OnDestroy", "kept.OnDestroy"}));
}

TEST(Runtime, WallClockCanBeFrozenAndMovedByHand) {
  Runtime runtime;
  Engine::WallClock& wall = runtime.Wall();
  const auto before = wall.Now();
  EXPECT_FALSE(wall.IsFrozen());
  const Engine::LocalDateTime launch{2024, 3, 5, 14, 7, 9, 750};
  wall.Freeze(Engine::WallClock::FromLocal(launch));
  EXPECT_EQ(wall.LocalNow(), launch);
  runtime.Step(5.0f);
  EXPECT_EQ(wall.LocalNow(), launch);  // frames do not move it
  wall.Advance(std::chrono::milliseconds(300));
  // 9.750 s plus 0.300 s is 10.050 s, so the milliseconds carry over into the seconds.
  EXPECT_EQ(wall.LocalNow(), (Engine::LocalDateTime{2024, 3, 5, 14, 7, 10, 50}));
  wall.Unfreeze();
  // Once unfrozen the clock shows real time again and does not go on from the frozen date, which
  // lies before the first reading.
  EXPECT_GE(wall.Now(), before);
}

TEST(Runtime, MonotonicClockFreezesAdvancesAndNeverRunsBack) {
  using namespace std::chrono_literals;
  Runtime runtime;
  Engine::MonotonicClock& clock = runtime.Monotonic();
  EXPECT_FALSE(clock.IsFrozen());
  const auto start = clock.Now();
  clock.Freeze(start);
  runtime.Step(5.0f);
  EXPECT_EQ(clock.Now(), start);  // frames do not move it
  clock.Advance(250ms);
  EXPECT_DOUBLE_EQ(clock.SecondsSince(start), 0.25);
  clock.Advance(-1s);
  // The step back by a second was ignored, so the 0.25 s already gained remain.
  EXPECT_DOUBLE_EQ(clock.SecondsSince(start), 0.25);
  // Advanced an hour past real time, it goes on from there once it runs again.
  clock.Advance(1h);
  clock.Unfreeze();
  EXPECT_FALSE(clock.IsFrozen());
  // 0.25 s plus an hour of 3600 s. Unlike the wall clock, this one must not drop back to real time
  // when it is unfrozen, or it would run backwards.
  EXPECT_GE(clock.SecondsSince(start), 3600.25);
  const auto running = clock.Now();
  EXPECT_GE(clock.Now(), running);
}

}  // namespace
