/*
 * Checks coroutines that a component runs through StartRoutine. The first part runs inside that
 * call; after that a Step resumes the routine once its wait is over, between the Update and
 * LateUpdate calls. A routine may yield a frame wait, a timed wait or another routine, and it
 * belongs to the component that started it, which decides when it can be stopped and when it dies.
 * The routines report by appending to the fixture's Trace, so the tests read progress and order
 * from there.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "Recorder.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace {

using CoreTest::Trace;
using Engine::Component;
using Engine::GameObject;
using Engine::Routine;
using Engine::RoutineHandle;
using Engine::Runtime;
using Engine::WaitForSeconds;
using Engine::WaitFrame;

constexpr float frame = 0.1f;

class Host : public Component {};

// The name is taken by value so the coroutine keeps its own copy while suspended; a reference to
// the caller's temporary would dangle after the first co_yield. The trace is held by reference and
// must outlive the routine. A count of 2 logs "r 0", "r 1" and "r end" over three resumptions.
Routine Ticks(Trace& trace, std::string name, int count) {
  for (int i = 0; i < count; ++i) {
    trace.push_back(name + " " + std::to_string(i));
    co_yield WaitFrame{};
  }
  trace.push_back(name + " end");
}

class HostedRoutineTest : public testing::Test {
 protected:
  // The order of these members matters: the trace is destroyed after the runtime, so suspended
  // routines do not outlive what they refer to, and the object and host need the runtime built
  // first.
  Trace trace;
  Runtime runtime;
  GameObject& object = runtime.CreateObject("host");
  Host& host = object.AddComponent<Host>();
};

TEST_F(HostedRoutineTest, FirstStepRunsAtOnceThenOneStepPerFrame) {
  const RoutineHandle handle = host.StartRoutine(Ticks(trace, "r", 2));
  EXPECT_EQ(trace, Trace{"r 0"});
  EXPECT_TRUE(host.IsRoutineRunning(handle));
  runtime.Step(frame);
  EXPECT_EQ(trace, (Trace{"r 0", "r 1"}));
  runtime.Step(frame);
  // Running past the last co_yield ends the routine within that same step, and its handle then
  // reads as not running.
  EXPECT_EQ(trace.back(), "r end");
  EXPECT_FALSE(host.IsRoutineRunning(handle));
  EXPECT_EQ(runtime.RunningRoutineCount(), 0u);
}

class StartsInUpdate : public Component {
 public:
  explicit StartsInUpdate(Trace& trace) : trace(trace) {}
  Trace& trace;

 protected:
  void Update() override {
    // FrameCount is 1 in the first Step, so the routine is started once. Update comes before the
    // routines are resumed, so a new routine must be held back or it would advance twice in one
    // frame.
    if (GetRuntime().Time().FrameCount() == 1) StartRoutine(Ticks(trace, "late", 1));
  }
};

TEST_F(HostedRoutineTest, RoutineStartedDuringAFrameResumesOnTheNext) {
  object.AddComponent<StartsInUpdate>(trace);
  runtime.Step(frame);
  EXPECT_EQ(trace, Trace{"late 0"});
  runtime.Step(frame);
  EXPECT_EQ(trace, (Trace{"late 0", "late end"}));
}

TEST_F(HostedRoutineTest, RoutinesResumeAfterEveryUpdateAndBeforeAnyLateUpdate) {
  runtime.Time().SetFixedDeltaTime(1.0f);  // no physics step in these two frames
  object.AddComponent<CoreTest::Recorder>(trace, "host");
  runtime.CreateObject("later").AddComponent<CoreTest::Recorder>(trace);
  // Gets the first-frame Start calls out of the way, so the step measured below holds one ordinary
  // frame.
  runtime.Step(frame);
  host.StartRoutine(Ticks(trace, "r", 2));
  trace.clear();
  runtime.Step(frame);
  EXPECT_EQ(trace, (Trace{"host.Update", "later.Update", "r 1", "host.LateUpdate", "later.LateUpdate"}));
}

// Yields a named const wait, where the other routines here yield temporaries. The flag is written
// through a reference, so the caller's variable has to live until the wait is over.
Routine WaitThenMark(float seconds, bool& done) {
  const WaitForSeconds wait(seconds);
  co_yield wait;
  done = true;
}

TEST_F(HostedRoutineTest, TimedWaitsCountScaledGameTime) {
  struct Case {
    float timeScale;
    int frames;
  };
  // A 1 s wait in 0.1 s frames: 10 frames, or 20 at half speed.
  const Case cases[] = {{1.0f, 10}, {0.5f, 20}, {2.0f, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.timeScale);
    // The scale applies to what a frame adds to the wait: at 2.0 a 0.1 s frame counts as 0.2 s, so
    // 1 s is over after 5.
    runtime.Time().SetTimeScale(c.timeScale);
    bool done = false;
    host.StartRoutine(WaitThenMark(1.0f, done));
    int frames = 0;
    while (!done && frames < 100) {
      runtime.Step(frame);
      ++frames;
    }
    EXPECT_EQ(frames, c.frames);
  }
}

TEST_F(HostedRoutineTest, ATimedWaitShorterThanAFrameEndsOnTheNextFrame) {
  bool done = false;
  host.StartRoutine(WaitThenMark(0.1f, done));
  runtime.Step(0.2f);
  EXPECT_TRUE(done);
  done = false;
  host.StartRoutine(WaitThenMark(0.1f, done));
  // Half the wait is not enough; the second 0.05 s brings the sum to 0.1 s, and reaching the
  // length counts as over.
  runtime.Step(0.05f);
  EXPECT_FALSE(done);
  runtime.Step(0.05f);
  EXPECT_TRUE(done);
}

Routine WaitTwice(Trace& trace) {
  co_yield WaitForSeconds(0.5f);
  trace.push_back("first over");
  co_yield WaitForSeconds(0.5f);
  trace.push_back("second over");
}

TEST_F(HostedRoutineTest, ASecondTimedWaitCountsFromItsOwnStart) {
  // 0.4 s frames: the first wait is over on frame 2 (0.1 s too late); the second needs two more
  // frames of its own, not one.
  host.StartRoutine(WaitTwice(trace));
  Trace byFrame;
  // This counter hides the constant of the same name, so the step length is written out below.
  for (int frame = 1; frame <= 4; ++frame) {
    runtime.Step(0.4f);
    byFrame.push_back(std::to_string(frame) + ": " + (trace.empty() ? "-" : trace.back()));
  }
  // Frame 2 is at 0.8 s, and a wait of 0.5 s from there is over at 1.3 s: after frame 3 at 1.2 s,
  // by frame 4 at 1.6 s. Counted from 0.5 s it would already be over on frame 3.
  EXPECT_EQ(byFrame, (Trace{"1: -", "2: first over", "3: first over", "4: second over"}));
}

Routine Outer(Trace& trace) {
  trace.push_back("outer");
  // Yielding a routine starts it at once and suspends this one until it ends. This one then goes
  // on in the same step, so "inner end" and "outer again" share a frame.
  co_yield Ticks(trace, "inner", 1);
  trace.push_back("outer again");
  co_yield WaitForSeconds(0.25f);
  trace.push_back("outer end");
}

TEST_F(HostedRoutineTest, NestedRoutinesRunToTheirEndFirst) {
  host.StartRoutine(Outer(trace));
  EXPECT_EQ(trace, (Trace{"outer", "inner 0"}));
  runtime.Step(frame);
  EXPECT_EQ(trace, (Trace{"outer", "inner 0", "inner end", "outer again"}));
  // The 0.25 s wait began in the step above: two frames give 0.2 s, and the third passes it.
  runtime.Step(frame);
  runtime.Step(frame);
  EXPECT_EQ(trace.back(), "outer again");
  runtime.Step(frame);
  EXPECT_EQ(trace.back(), "outer end");
}

TEST_F(HostedRoutineTest, StoppingByHandleEndsOnlyThatRoutine) {
  const RoutineHandle a = host.StartRoutine(Ticks(trace, "a", 5));
  const RoutineHandle b = host.StartRoutine(Ticks(trace, "b", 5));
  Host& stranger = runtime.CreateObject("stranger").AddComponent<Host>();
  stranger.StopRoutine(a);  // not its routine
  EXPECT_TRUE(host.IsRoutineRunning(a));
  host.StopRoutine(a);
  // An empty handle is ignored, and b goes on.
  host.StopRoutine(RoutineHandle());
  trace.clear();
  runtime.Step(frame);
  EXPECT_EQ(trace, Trace{"b 1"});
  EXPECT_FALSE(host.IsRoutineRunning(a));
  EXPECT_TRUE(host.IsRoutineRunning(b));
  // The trace is not cleared after this, so an unchanged "b 1" shows that b was not resumed again.
  host.StopAllRoutines();
  runtime.Step(frame);
  EXPECT_EQ(trace, Trace{"b 1"});
}

// Counts its living instances in the caller's variable, which shows when a coroutine's parameters
// are destroyed.
struct Counted {
  explicit Counted(int& alive) : alive(alive) { ++alive; }
  ~Counted() { --alive; }
  int& alive;
};

// The body does not use its parameter; the coroutine owns it for as long as it exists. Since the
// loop has no end, the count can drop to 0 only when the suspended coroutine itself is destroyed.
Routine Holding([[maybe_unused]] std::unique_ptr<Counted> held) {
  for (;;) co_yield WaitFrame{};
}

TEST_F(HostedRoutineTest, RoutinesEndWithTheirHostsDestruction) {
  int alive = 0;
  host.StartRoutine(Holding(std::make_unique<Counted>(alive)));
  host.StartRoutine(Ticks(trace, "t", 100));
  runtime.Destroy(object);
  EXPECT_EQ(alive, 1);
  trace.clear();
  runtime.Step(frame);
  EXPECT_EQ(trace, Trace{"t 1"});  // still this frame's routine pass
  EXPECT_EQ(alive, 0);
  EXPECT_EQ(runtime.RunningRoutineCount(), 0u);
}

TEST_F(HostedRoutineTest, RoutinesEndWhenTheHostIsDeactivatedButNotWhenDisabled) {
  GameObject& child = object.CreateChild("child");
  Host& childHost = child.AddComponent<Host>();
  host.StartRoutine(Ticks(trace, "host", 100));
  childHost.StartRoutine(Ticks(trace, "child", 100));
  // Disabling the component does not hold up its routine: "host 1" is still logged.
  host.SetEnabled(false);
  runtime.Step(frame);
  EXPECT_EQ(trace, (Trace{"host 0", "child 0", "host 1", "child 1"}));
  // Deactivating ends the routines of the object and of its child, and activating it again does
  // not bring them back, so the trace stays at four entries.
  object.SetActive(false);
  object.SetActive(true);
  runtime.Step(frame);
  EXPECT_EQ(trace.size(), 4u);
  EXPECT_EQ(runtime.RunningRoutineCount(), 0u);
}

TEST_F(HostedRoutineTest, StartingOnAnInactiveObjectStartsNothing) {
  object.SetActive(false);
  Engine::LogCapture log;
  // Calling Ticks runs none of its body; StartRoutine would take the first step. It refuses here,
  // logs one line and returns an empty handle.
  const RoutineHandle handle = host.StartRoutine(Ticks(trace, "r", 1));
  EXPECT_FALSE(handle);
  EXPECT_TRUE(trace.empty());
  EXPECT_EQ(log.Lines().size(), 1u);
}

Routine FailsAfterAFrame(Trace& trace) {
  trace.push_back("failing");
  co_yield WaitFrame{};
  throw std::runtime_error("plugin call failed");
}

TEST_F(HostedRoutineTest, AFailingRoutineIsLoggedAndEndsAlone) {
  host.StartRoutine(FailsAfterAFrame(trace));
  host.StartRoutine(Ticks(trace, "other", 3));
  Engine::LogCapture log;
  runtime.Step(frame);
  runtime.Step(frame);
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"Routine on \"host\" failed: plugin call failed"});
  EXPECT_EQ(trace, (Trace{"failing", "other 0", "other 1", "other 2"}));
  // "other" has logged its last number but is still suspended before its end, so it is the one
  // routine left.
  EXPECT_EQ(runtime.RunningRoutineCount(), 1u);
}

// The handle comes by reference because it exists only once StartRoutine has returned. The opening
// wait gives the caller time to store it; read any earlier, it would still be empty. Stopping
// takes effect at the next co_yield, so "after stop" is still logged.
Routine StopsItself(Host& host, RoutineHandle& self, Trace& trace) {
  co_yield WaitFrame{};
  host.StopRoutine(self);
  trace.push_back("after stop");
  co_yield WaitFrame{};
  trace.push_back("never");
}

TEST_F(HostedRoutineTest, ARoutineMayStopItselfAndStartOthers) {
  RoutineHandle self;
  self = host.StartRoutine(StopsItself(host, self, trace));
  // Takes its host and trace as parameters, not captures, because captures stay in the closure
  // object while parameters are kept by the coroutine.
  auto starter = [](Host& h, Trace& t) -> Routine {
    co_yield WaitFrame{};
    h.StartRoutine(Ticks(t, "spawned", 1));
  };
  host.StartRoutine(starter(host, trace));
  runtime.Step(frame);
  runtime.Step(frame);
  runtime.Step(frame);
  // The spawned routine logs "spawned 0" inside the first step and waits for the second to end,
  // although it was started while routines were being resumed. The third step adds nothing.
  EXPECT_EQ(trace, (Trace{"after stop", "spawned 0", "spawned end"}));
}

}  // namespace
