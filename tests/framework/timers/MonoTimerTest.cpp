/*
 * Tests a component that owns a timer and advances it by scaled game time on each step; its pause
 * field decides whether the timer begins paused.
 */
#include "framework/timers/MonoTimer.h"

#include <gtest/gtest.h>

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace PelkGame {
namespace {

TEST(MonoTimerTest, AdvancesItsTimerByGameTimeEachFrame) {
  Engine::Runtime runtime;
  MonoTimer& mono = runtime.CreateObject("timer").AddComponent<MonoTimer>();
  EXPECT_TRUE(mono.GetTimer().IsPause());
  mono.GetTimer().Start(1.0f);
  runtime.Time().SetTimeScale(0.5f);
  runtime.Step(0.5f);
  // A 0.5 s frame at half scale is 0.25 s of game time, a quarter of the 1 s target.
  EXPECT_FLOAT_EQ(mono.GetTimer().GetProgress(), 0.25f);
  for (int i = 0; i < 3; ++i) runtime.Step(0.5f);
  EXPECT_TRUE(mono.GetTimer().IsCoomplete());
  // The target was reached with the fourth step, but the status turns to completed only with a
  // further update.
  runtime.Step(0.5f);
  EXPECT_EQ(mono.GetTimer().GetStatus(), Timer::status_completed);
}

TEST(MonoTimerTest, ItsPauseFieldIsHandedToTheTimerAtCreation) {
  Engine::Runtime runtime;
  Engine::GameObject& object = runtime.CreateObject("timer");
  MonoTimer* mono = nullptr;
  {
    // Inside a build the fields are set before Awake.
    Engine::Runtime::BuildScope build(runtime);
    mono = &object.AddComponent<MonoTimer>();
    mono->pause = false;
  }
  EXPECT_FALSE(mono->GetTimer().IsPause());
  // The timer already runs unpaused, so a target is enough and Start is not needed.
  mono->GetTimer().SetTargetDuration(1.0f);
  runtime.Step(0.25f);
  EXPECT_FLOAT_EQ(mono->GetTimer().GetProgress(), 0.25f);
}

}  // namespace
}  // namespace PelkGame
