/*
 * Tests a component that destroys its own object, by itself after a delay in scaled game time or
 * on request. Tests set its fields before the first step, because the plan is made when the
 * component starts.
 */
#include "framework/toolkit/DestroyItem.h"

#include <gtest/gtest.h>

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace PelkGame {
namespace {

class DestroyItemTest : public testing::Test {
 protected:
  void Steps(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.1f);
  }

  Engine::Runtime runtime;
  Engine::GameObject& object = runtime.CreateObject("item");
  DestroyItem& item = object.AddComponent<DestroyItem>();
  Engine::Handle<Engine::GameObject> handle{object};
};

TEST_F(DestroyItemTest, WithNoDelayItRemovesItsObjectInTheFrameItStarts) {
  runtime.Step(0.1f);
  EXPECT_FALSE(handle);
}

TEST_F(DestroyItemTest, ADelayCountsScaledGameTime) {
  item.delay = 1.0f;
  runtime.Time().SetTimeScale(0.5f);
  // At half scale 19 steps are 0.95 s, just short of the delay; two more pass it.
  Steps(19);
  EXPECT_TRUE(handle);
  Steps(2);
  EXPECT_FALSE(handle);
}

TEST_F(DestroyItemTest, CancelDieKeepsTheObject) {
  item.delay = 2.0f;
  Steps(10);
  item.CancelDie();
  Steps(30);
  EXPECT_TRUE(handle);
}

TEST_F(DestroyItemTest, WithoutAutoNothingIsPlannedAndDieNowCancelsThePlan) {
  item.auto_ = false;
  item.delay = 0.5f;
  // A full second, twice the delay, passes without effect.
  Steps(10);
  EXPECT_TRUE(handle);

  item.DieWithPlan();
  EXPECT_TRUE(item.IsInvoking("Die"));
  item.DieNow();
  // The pending call is dropped at once, while the object goes with the next step.
  EXPECT_FALSE(item.IsInvoking("Die"));
  runtime.Step(0.1f);
  EXPECT_FALSE(handle);
}

}  // namespace
}  // namespace PelkGame
