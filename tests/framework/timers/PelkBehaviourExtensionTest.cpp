/*
 * Tests static helpers that run delayed calls and animations as routines on a host component,
 * along with guarded ways to invoke, stop and destroy. The fixture supplies a runtime, a host and
 * a counting action; tests start a routine, step the runtime by fixed frame times and read the
 * count or the recorded progress. Delays follow scaled game time and end with their host, and a
 * zero duration finishes before the starting call returns.
 */
#include "framework/timers/PelkBehaviourExtension.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace PelkGame {
namespace {

using Ext = PelkBehaviourExtension;

class PelkBehaviourExtensionTest : public testing::Test {
 protected:
  // Frames of `frameTime` until `calls` is not zero; how many it took.
  int FramesUntilCalled(float frameTime) {
    int frames = 0;
    // The limit of 1000 frames turns an action that is never called into a wrong number instead of
    // an endless loop.
    while (calls == 0 && frames < 1000) {
      runtime.Step(frameTime);
      ++frames;
    }
    return frames;
  }

  Engine::Runtime runtime;
  Engine::GameObject& object = runtime.CreateObject("host");
  Engine::Component& host = object.AddComponent<Engine::Component>();
  int calls = 0;
  std::function<void()> count = [this] { ++calls; };
};

TEST_F(PelkBehaviourExtensionTest, DelayInvokeWithZeroSecondsCallsBeforeReturning) {
  runtime.Time().SetTimeScale(0.5f);
  const Engine::RoutineHandle handle = Ext::DelayInvoke(host, count, 0.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(host.IsRoutineRunning(handle));
  // A further step shows that no second call was left waiting.
  runtime.Step(1.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(PelkBehaviourExtensionTest, DelayInvokeWaitsScaledGameTime) {
  runtime.Time().SetTimeScale(0.5f);
  Ext::DelayInvoke(host, count, 1.0f);
  EXPECT_EQ(calls, 0);
  // 0.05 s of game time per frame: the wait is over in the 20th frame.
  EXPECT_EQ(FramesUntilCalled(0.1f), 20);
  // A 1 s delay at half scale takes 2 s of unscaled time, 20 frames of 0.1 s.
  EXPECT_FLOAT_EQ(runtime.Time().UnscaledTime(), 2.0f);
  for (int i = 0; i < 20; ++i) runtime.Step(0.1f);
  EXPECT_EQ(calls, 1);
}

TEST_F(PelkBehaviourExtensionTest, DelayInvokeWithAnEmptyActionEndsQuietly) {
  const Engine::RoutineHandle handle = Ext::DelayInvoke(host, nullptr, 0.2f);
  // Passes the 0.2 s delay, so the routine gets as far as the empty action and must skip it.
  runtime.Step(0.3f);
  EXPECT_FALSE(host.IsRoutineRunning(handle));
}

TEST_F(PelkBehaviourExtensionTest, AStoppedDelayNeverCalls) {
  const Engine::RoutineHandle handle = Ext::DelayInvoke(host, count, 0.5f);
  runtime.Step(0.2f);
  Ext::SafeStopRoutine(host, handle);
  // A default handle names no routine, and stopping it must do nothing.
  Ext::SafeStopRoutine(host, Engine::RoutineHandle{});
  for (int i = 0; i < 10; ++i) runtime.Step(0.2f);
  EXPECT_EQ(calls, 0);
}

TEST_F(PelkBehaviourExtensionTest, ADelayEndsWithItsHost) {
  Ext::DelayInvoke(host, count, 0.5f);
  runtime.Step(0.2f);
  // Switching the object off ends its routines, and switching it on again does not resume them.
  object.SetActive(false);
  object.SetActive(true);
  Engine::GameObject& other = runtime.CreateObject("other");
  Ext::DelayInvoke(other.AddComponent<Engine::Component>(), count, 0.5f);
  // This delay loses its host by destruction instead; both delays share the counter, so neither
  // may call.
  runtime.Destroy(other);
  for (int i = 0; i < 10; ++i) runtime.Step(0.2f);
  EXPECT_EQ(calls, 0);
}

TEST_F(PelkBehaviourExtensionTest, DoAnimationWithZeroDurationCompletesAtOnce) {
  std::vector<float> progress;
  Ext::DoAnimation(
      host, 0.0f, [&](float p) { progress.push_back(p); }, count);
  // With no duration the 0 is left out and only the final 1 is reported.
  EXPECT_EQ(progress, std::vector<float>{1.0f});
  EXPECT_EQ(calls, 1);
  runtime.Step(0.1f);
  EXPECT_EQ(progress.size(), 1u);
}

TEST_F(PelkBehaviourExtensionTest, DoAnimationRisesOncePerFrameThenCompletesWithOne) {
  // With the clock already past zero, progress has to be counted from the start of the animation.
  runtime.Step(0.1f);
  std::vector<float> progress;
  Ext::DoAnimation(
      host, 0.5f, [&](float p) { progress.push_back(p); },
      [&] {
        ++calls;
        // The final 1 is reported before the completion action runs, so that action can rely on
        // the end state being applied.
        EXPECT_EQ(progress.back(), 1.0f);
      });
  // The first value comes from the starting call itself, before any step.
  EXPECT_EQ(progress, std::vector<float>{0.0f});
  for (int i = 0; i < 10; ++i) runtime.Step(0.1f);
  ASSERT_EQ(progress.size(), 6u);  // 0, 0.2, 0.4, 0.6, 0.8, then 1 in the frame 0.5 s is reached
  // Leaves out the first and last entries: those between must rise strictly and stay below 1, so 1
  // is reported just once.
  for (std::size_t i = 1; i + 1 < progress.size(); ++i) {
    EXPECT_GT(progress[i], progress[i - 1]);
    EXPECT_LT(progress[i], 1.0f);
  }
  EXPECT_NEAR(progress[1], 0.2f, 1e-5f);
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_EQ(calls, 1);
}

TEST_F(PelkBehaviourExtensionTest, DoAnimationSkipsEmptyCallbacks) {
  const Engine::RoutineHandle handle = Ext::DoAnimation(host, 0.2f, nullptr, nullptr);
  runtime.Step(0.1f);
  runtime.Step(0.1f);
  runtime.Step(0.1f);
  EXPECT_FALSE(host.IsRoutineRunning(handle));
}

TEST_F(PelkBehaviourExtensionTest, SafeInvokeCallsOnlySetActions) {
  Ext::SafeInvoke(count);
  Ext::SafeInvoke(host, count);
  Ext::SafeInvoke(nullptr);
  Ext::SafeInvoke(host, nullptr);
  EXPECT_EQ(calls, 2);

  std::vector<int> received;
  const std::function<void(int)> take = [&](int v) { received.push_back(v); };
  Ext::SafeInvoke<int>(take, 3);
  Ext::SafeInvoke<int>(host, take, 4);
  // The argument is dropped along with the empty function, so 5 is not received.
  Ext::SafeInvoke<int>(std::function<void(int)>{}, 5);
  EXPECT_EQ(received, (std::vector<int>{3, 4}));
}

TEST_F(PelkBehaviourExtensionTest, DestroyExRemovesTheObjectAtTheEndOfTheFrame) {
  Engine::GameObject& doomed = runtime.CreateObject("doomed");
  const Engine::Handle<Engine::GameObject> handle(doomed);
  Ext::DestroyEx(host, doomed);
  // The object lives on until the frame ends, so references to it hold until then.
  EXPECT_TRUE(handle);
  runtime.Step(0.1f);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace PelkGame
