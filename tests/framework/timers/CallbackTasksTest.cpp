/*
 * Tests a component that queues actions and runs them in the next frame of the runtime. Actions
 * append their names to one shared list, which is compared after each step, so both the order and
 * the frame of a run are visible. A pass also runs what is queued during it, unless an action
 * throws.
 */
#include "framework/timers/CallbackTasks.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace PelkGame {
namespace {

class CallbackTasksTest : public testing::Test {
 protected:
  Engine::Runtime runtime;
  Engine::GameObject& object = runtime.CreateObject("tasks");
  CallbackTasks& tasks = object.AddComponent<CallbackTasks>();
  std::vector<std::string> calls;
};

TEST_F(CallbackTasksTest, QueuedActionsRunOnTheNextFrameInOrder) {
  tasks.RunInGameLoop([&] { calls.push_back("a"); });
  tasks.RunInGameLoop([&] { calls.push_back("b"); });
  EXPECT_TRUE(calls.empty());
  runtime.Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));
  runtime.Step(0.1f);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(CallbackTasksTest, AnActionQueuedByARunningActionRunsInTheSamePass) {
  tasks.RunInGameLoop([&] {
    calls.push_back("first");
    // Goes behind "second", which is already waiting, so it runs third within the same step.
    tasks.RunInGameLoop([&] { calls.push_back("queued by first"); });
  });
  tasks.RunInGameLoop([&] { calls.push_back("second"); });
  runtime.Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "queued by first"}));
}

TEST_F(CallbackTasksTest, AFailingActionEndsThePassAndTheRestRunNextFrame) {
  Engine::LogCapture log;
  tasks.RunInGameLoop([&] { calls.push_back("a"); });
  // The exception is logged and does not leave Step. The action that threw is dropped, or the next
  // frame would fail on it again before reaching "c".
  tasks.RunInGameLoop([] { throw std::runtime_error("broken task"); });
  tasks.RunInGameLoop([&] { calls.push_back("c"); });
  runtime.Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
  EXPECT_FALSE(log.Lines().empty());
  runtime.Step(0.1f);
  EXPECT_EQ(calls, (std::vector<std::string>{"a", "c"}));
}

TEST_F(CallbackTasksTest, AHandedOutActionQueuesEachTimeItIsCalled) {
  // Queues nothing yet; each call of the returned function adds the action once more.
  const auto later = tasks.RunInGameLoopAction([&] { calls.push_back("later"); });
  later();
  later();
  EXPECT_TRUE(calls.empty());
  runtime.Step(0.1f);
  EXPECT_EQ(calls.size(), 2u);

  runtime.Destroy(object);
  runtime.Step(0.1f);
  later();  // the queue is gone with its component
  EXPECT_EQ(calls.size(), 2u);
}

}  // namespace
}  // namespace PelkGame
