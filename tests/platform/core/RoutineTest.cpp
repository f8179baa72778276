/*
 * Checks routines, coroutines that pause at each co_yield, and the driver that resumes them. Some
 * tests call Resume themselves to see which wait comes back; the others let a RoutineDriver run
 * the first step on construction and go on with each Step, which passes in the frame's time. The
 * routines report through references to a trace or flag, so those are declared before the driver
 * and outlive it. Nested routines, failures and the lifetime of the coroutine frame are covered as
 * well.
 */
#include "platform/core/time/Routine.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/time/RoutineDriver.h"

namespace {

using Engine::Routine;
using Engine::RoutineDriver;
using Engine::RoutineWait;
using Engine::WaitForSeconds;
using Engine::WaitFrame;

using Trace = std::vector<std::string>;

// The frame keeps only a reference to trace, so the caller's trace must outlive the routine. A
// count of n takes n + 1 resumptions, the last of which writes "end".
Routine Steps(Trace& trace, int count) {
  for (int i = 0; i < count; ++i) {
    trace.push_back("step " + std::to_string(i));
    co_yield WaitFrame{};
  }
  trace.push_back("end");
}

TEST(Routine, CreatingRunsNothingAndStartingRunsTheFirstStepAtOnce) {
  Trace trace;
  Routine routine = Steps(trace, 2);
  EXPECT_TRUE(trace.empty());
  RoutineDriver driver(std::move(routine));
  EXPECT_EQ(trace, Trace{"step 0"});
  driver.Step(0.016f);
  driver.Step(0.016f);
  EXPECT_EQ(trace, (Trace{"step 0", "step 1", "end"}));
  EXPECT_FALSE(driver.IsRunning());
  // One resumption on construction and one for each of the two steps.
  EXPECT_EQ(driver.Resumptions(), 3);
}

TEST(Routine, ResumeReportsWhatItWaitsFor) {
  const WaitForSeconds wait(0.25f);
  // The lambda captures nothing and takes its data as a parameter, because a coroutine frame holds
  // its parameters but not the captures of the lambda that made it.
  auto body = [](const WaitForSeconds& timed) -> Routine {
    co_yield WaitFrame{};
    co_yield timed;
  };
  Routine routine = body(wait);
  EXPECT_EQ(routine.Resume().kind, RoutineWait::Kind::Frame);
  const RoutineWait timed = routine.Resume();
  EXPECT_EQ(timed.kind, RoutineWait::Kind::Seconds);
  EXPECT_FLOAT_EQ(timed.seconds, 0.25f);
  EXPECT_TRUE(routine.Resume().IsEnded());
  EXPECT_TRUE(routine.Done());
  EXPECT_TRUE(routine.Resume().IsEnded());  // resuming a finished routine does nothing
}

Routine WaitThenMark(const WaitForSeconds& wait, bool& done) {
  co_yield wait;
  done = true;
}

TEST(Routine, TimedWaitEndsOnceTheFramesAddUpToIt) {
  struct Case {
    float frame;
    int framesUntilDone;
  };
  // A 0.1 s wait stepped by 0.2 s ends on the first frame; by 0.05 s it needs two.
  const Case cases[] = {{0.2f, 1}, {0.05f, 2}, {0.03f, 4}};
  // At 0.03 s a frame, three frames make 0.09 s, short of the wait, and the fourth makes 0.12 s.
  const WaitForSeconds wait(0.1f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    bool done = false;
    RoutineDriver driver(WaitThenMark(wait, done));
    int frames = 0;
    // The limit turns a wait that never ends into a failed check instead of a hang.
    while (!done && frames < 100) {
      driver.Step(c.frame);
      ++frames;
    }
    EXPECT_EQ(frames, c.framesUntilDone);
  }
}

Routine WaitTwice(const WaitForSeconds& wait, int& waitsOver) {
  co_yield wait;
  ++waitsOver;
  co_yield wait;
  ++waitsOver;
}

TEST(Routine, ASecondTimedWaitCountsFromItsOwnStart) {
  struct Case {
    float frame;
    int firstOver;
    int secondOver;
  };
  // Two 0.5 s waits in a row: the time the first frame overshot (or the whole first wait) must not
  // count towards the second.
  const Case cases[] = {{0.4f, 2, 4}, {0.25f, 2, 4}, {0.3f, 2, 4}};
  // With 0.4 s frames the first wait ends on frame 2 at 0.8 s. Carrying over the extra 0.3 s would
  // end the second on frame 3; counted afresh it stands at 0.4 s there and ends on frame 4.
  const WaitForSeconds half(0.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    int waitsOver = 0;
    RoutineDriver driver(WaitTwice(half, waitsOver));
    std::vector<int> overAt;
    for (int frame = 1; frame <= 10 && driver.IsRunning(); ++frame) {
      driver.Step(c.frame);
      // waitsOver has grown past the number of frames noted, so a wait ended in this step.
      if (waitsOver > static_cast<int>(overAt.size())) overAt.push_back(frame);
    }
    EXPECT_EQ(overAt, (std::vector<int>{c.firstOver, c.secondOver}));
  }
}

TEST(Routine, OneTimedWaitServesManyRoutinesAtOnce) {
  const WaitForSeconds wait(0.1f);
  bool first = false;
  bool second = false;
  RoutineDriver a(WaitThenMark(wait, first));
  a.Step(0.06f);
  // The second routine starts when the first has already waited 0.06 s. The time waited must
  // therefore not be kept in the shared wait object, or both would end together.
  RoutineDriver b(WaitThenMark(wait, second));
  a.Step(0.06f);
  b.Step(0.06f);
  EXPECT_TRUE(first);
  EXPECT_FALSE(second);
  b.Step(0.06f);
  EXPECT_TRUE(second);
}

Routine Inner(Trace& trace) {
  trace.push_back("inner start");
  co_yield WaitFrame{};
  trace.push_back("inner end");
}

Routine Outer(Trace& trace) {
  trace.push_back("outer start");
  // The yielded routine is a temporary that belongs to this yield; the outer routine goes on only
  // when it has ended.
  co_yield Inner(trace);
  trace.push_back("outer after inner");
  co_yield WaitFrame{};
  trace.push_back("outer end");
}

TEST(Routine, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
  Trace trace;
  RoutineDriver driver(Outer(trace));
  EXPECT_EQ(trace, (Trace{"outer start", "inner start"}));
  // A frame wait is over with the next step even if no time passes. This one step ends the inner
  // routine and also runs the outer one up to its own next yield.
  driver.Step(0.0f);
  EXPECT_EQ(trace, (Trace{"outer start", "inner start", "inner end", "outer after inner"}));
  driver.Step(0.0f);
  EXPECT_EQ(trace.back(), "outer end");
  EXPECT_FALSE(driver.IsRunning());
}

TEST(Routine, YieldingAnEmptyOrFinishedRoutineGoesOnAtOnce) {
  Trace trace;
  auto body = [](Trace& t) -> Routine {
    // There is nothing to wait for, so the driver's constructor already runs on to the WaitFrame
    // below.
    co_yield Routine();
    t.push_back("after empty");
    co_yield WaitFrame{};
    t.push_back("end");
  };
  RoutineDriver driver(body(trace));
  EXPECT_EQ(trace, Trace{"after empty"});
  EXPECT_TRUE(driver.IsRunning());
}

Routine Failing() {
  // Yielding first puts the throw into the second resumption, so it comes out of Step and not out
  // of the driver's constructor.
  co_yield WaitFrame{};
  throw std::runtime_error("broken");
}

TEST(Routine, FailureInANestedRoutineSurfacesAtTheOuterYield) {
  std::string caught;
  auto outer = [](std::string& into) -> Routine {
    // The exception leaves the nested routine at the co_yield, as if that expression had thrown,
    // so an ordinary try block catches it.
    try {
      co_yield Failing();
    } catch (const std::runtime_error& error) {
      into = error.what();
    }
  };
  RoutineDriver driver(outer(caught));
  driver.Step(0.0f);
  EXPECT_EQ(caught, "broken");
  EXPECT_FALSE(driver.IsRunning());
}

TEST(Routine, UncaughtFailureLeavesResumeAndEndsTheRoutine) {
  RoutineDriver driver(Failing());
  EXPECT_THROW(driver.Step(0.0f), std::runtime_error);
  // A routine that threw counts as ended and is not resumed again.
  EXPECT_FALSE(driver.IsRunning());
}

TEST(Routine, RunToEndTreatsEveryWaitAsOver) {
  const WaitForSeconds longWait(1000.0f);
  bool done = false;
  RoutineDriver driver(WaitThenMark(longWait, done));
  driver.RunToEnd();
  EXPECT_TRUE(done);
  // One resumption when the driver was built and one from RunToEnd, with none of the 1000 s
  // passing.
  EXPECT_EQ(driver.Resumptions(), 2);
}

struct Counted {
  // Inside the body alive is the parameter, which refers to the same int as the member.
  explicit Counted(int& alive) : alive(alive) { ++alive; }
  ~Counted() { --alive; }
  int& alive;
};

TEST(Routine, DestroyingARoutineDestroysWhatItCaptured) {
  int alive = 0;
  // The pointer is passed by value, so it moves into the coroutine frame and lives exactly as long
  // as that frame.
  auto body = [](std::unique_ptr<Counted> held) -> Routine {
    co_yield WaitFrame{};
    static_cast<void>(held);
  };
  {
    // The frame exists from the call on, so the object has to be released even if the body never
    // ran.
    Routine neverStarted = body(std::make_unique<Counted>(alive));
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
  {
    // Here the body has started and is paused at its yield; destroying the driver has to destroy
    // the paused frame too.
    RoutineDriver suspended(body(std::make_unique<Counted>(alive)));
    EXPECT_EQ(alive, 1);
  }
  EXPECT_EQ(alive, 0);
}

TEST(Routine, MovingHandsOverTheFrame) {
  Trace trace;
  Routine a = Steps(trace, 1);
  Routine b = std::move(a);
  // A routine that was moved from has no frame left and reports itself done, while b carries on
  // from the same point.
  EXPECT_TRUE(a.Done());
  EXPECT_FALSE(b.Done());
  b.Resume();
  EXPECT_EQ(trace, Trace{"step 0"});
}

}  // namespace
