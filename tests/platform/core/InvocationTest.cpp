/*
 * Checks operations that a component registers by name with Expose and schedules with Invoke or
 * InvokeRepeating. Calls that have come due in game time are made during Runtime::Step. The
 * fixture's Caller counts its calls, and the tests step frames until a counter moves. Unknown
 * names and throwing operations show up in the log, not as exceptions in the test.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace {

using Engine::Component;
using Engine::GameObject;
using Engine::Runtime;

class Caller : public Component {
 public:
  // Registering in the constructor makes the names known before anything can be scheduled on the
  // component.
  Caller() {
    Expose("Die", [this] { ++dies; });
    Expose("ClearExit", [this] { ++clears; });
    Expose("Broken", [] { throw std::runtime_error("bad state"); });
  }
  int dies = 0;
  int clears = 0;
};

class InvocationTest : public testing::Test {
 protected:
  // Steps frames of the given length and returns after how many frames `done` held.
  int FramesUntil(float frameTime, const std::function<bool()>& done) {
    int frames = 0;
    // The condition is tested before stepping, so one that already holds gives 0. The limit of
    // 1000 ends the loop if it never comes true.
    while (!done() && frames < 1000) {
      runtime.Step(frameTime);
      ++frames;
    }
    return frames;
  }

  Runtime runtime;
  GameObject& object = runtime.CreateObject("toast");
  Caller& caller = object.AddComponent<Caller>();
};

TEST_F(InvocationTest, InvokeCallsOnceAfterTheDelay) {
  caller.Invoke("Die", 0.1f);
  EXPECT_TRUE(caller.IsInvoking("Die"));
  EXPECT_EQ(FramesUntil(0.05f, [&] { return caller.dies > 0; }), 2);
  EXPECT_FALSE(caller.IsInvoking("Die"));
  runtime.Step(1.0f);
  EXPECT_EQ(caller.dies, 1);

  // A frame longer than the delay makes the call once, in the first frame.
  caller.Invoke("Die", 0.1f);
  EXPECT_EQ(FramesUntil(0.2f, [&] { return caller.dies > 1; }), 1);
}

TEST_F(InvocationTest, DelayCountsScaledGameTime) {
  runtime.Time().SetTimeScale(0.5f);
  caller.Invoke("ClearExit", 1.0f);
  EXPECT_EQ(FramesUntil(0.1f, [&] { return caller.clears > 0; }), 20);
}

TEST_F(InvocationTest, RepeatingCallsFirstAfterTheDelayThenEveryPeriod) {
  caller.InvokeRepeating("Die", 0.0f, 0.5f);
  runtime.Step(0.1f);
  EXPECT_EQ(caller.dies, 1);  // a zero delay calls in the first frame
  // Nine more frames bring game time to about 1.0 s.
  for (int i = 0; i < 9; ++i) runtime.Step(0.1f);
  // At 1.0 s of game time: calls at 0, 0.5 and 1.0.
  EXPECT_EQ(caller.dies, 3);
  EXPECT_TRUE(caller.IsInvoking("Die"));
  EXPECT_TRUE(caller.IsInvoking());
}

TEST_F(InvocationTest, CancellingByNameLeavesTheOthers) {
  caller.Invoke("Die", 1.0f);
  caller.Invoke("Die", 2.0f);
  caller.InvokeRepeating("ClearExit", 0.5f, 0.5f);
  caller.CancelInvoke("Die");
  EXPECT_FALSE(caller.IsInvoking("Die"));
  EXPECT_TRUE(caller.IsInvoking("ClearExit"));
  for (int i = 0; i < 30; ++i) runtime.Step(0.1f);
  EXPECT_EQ(caller.dies, 0);
  // 30 frames make 3.0 s: calls at 0.5, 1.0, 1.5, 2.0, 2.5 and 3.0. Both pending "Die" calls would
  // have come due in that time as well.
  EXPECT_EQ(caller.clears, 6);
  caller.CancelInvoke();
  EXPECT_FALSE(caller.IsInvoking());
  runtime.Step(1.0f);
  EXPECT_EQ(caller.clears, 6);
}

TEST_F(InvocationTest, UnknownNamesAreLoggedAndNothingIsScheduled) {
  Engine::LogCapture log;
  caller.Invoke("Missing", 0.0f);
  // The name is looked up when Invoke is called, so the failure shows before any frame is stepped.
  EXPECT_FALSE(caller.IsInvoking());
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"\"toast\" has no operation \"Missing\" to invoke"});
}

TEST_F(InvocationTest, AFailingOperationIsLoggedAndARepeatGoesOn) {
  caller.InvokeRepeating("Broken", 0.0f, 0.1f);
  Engine::LogCapture log;
  runtime.Step(0.1f);
  runtime.Step(0.1f);
  // One failure per frame: the first after no delay, the second a period later, so an exception
  // does not cancel the repeat.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(log.Lines().front(), "Invoked \"Broken\" on \"toast\" failed: bad state");
  EXPECT_TRUE(caller.IsInvoking("Broken"));
}

TEST_F(InvocationTest, PendingInvocationsEndWithTheirHost) {
  caller.Invoke("Die", 0.5f);
  Caller& other = runtime.CreateObject("other").AddComponent<Caller>();
  other.Invoke("Die", 0.5f);
  runtime.Destroy(object);
  // Frees the first object at 0.1 s, before its call is due. The next step passes 0.5 s for both,
  // and the call on "other" shows that the rest of the schedule was kept.
  runtime.Step(0.1f);
  runtime.Step(1.0f);
  EXPECT_EQ(other.dies, 1);
  EXPECT_FALSE(other.IsInvoking());
}

class SelfScheduling : public Component {
 public:
  SelfScheduling() {
    Expose("Again", [this] {
      ++calls;
      // Schedules itself again with no delay. If a new entry could run in the frame that added it,
      // this would never let the step finish; two steps must give two calls.
      Invoke("Again", 0.0f);
    });
  }
  int calls = 0;
};

TEST_F(InvocationTest, AnInvocationMadeWhileInvokingWaitsForTheNextFrame) {
  SelfScheduling& self = object.AddComponent<SelfScheduling>();
  self.Invoke("Again", 0.0f);
  runtime.Step(0.1f);
  runtime.Step(0.1f);
  EXPECT_EQ(self.calls, 2);
}

}  // namespace
