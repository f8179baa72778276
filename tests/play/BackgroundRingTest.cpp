/*
 * Steps a ring with a two-second delay and a one-second cycle through quarter-second frames, and
 * compares its scale and colour with values worked out by hand. Each test builds its own Ring,
 * which owns the host, so no animation state passes between tests.
 */
#include "play/look/BackgroundRing.h"

#include <gtest/gtest.h>

#include "platform/core/object/GameObject.h"
#include "platform/host/Host.h"

namespace {

using Engine::Color;
using Engine::Vector3;
using Pelk::Vexlo::BackgroundRing;

constexpr float tolerance = 1e-4f;

struct Ring {
  Ring() {
    Engine::Runtime::BuildScope build(runtime);
    Engine::GameObject& object = runtime.CreateObject("ring");
    sprite = &object.AddComponent<Engine::SpriteRenderer>();
    sprite->SetColor(Color(0.2f, 0.6f, 1.0f, 0.8f));
    ring = &object.AddComponent<BackgroundRing>();
    ring->scaleFromTo = {Vector3(2, 2, 1), Vector3(14, 14, 1)};
    ring->duration = 1.0f;
    ring->delay = 2.0f;
    // Scene values that start-up replaces.
    ring->colorFromTo = {Color::Black(), Color::Black()};
  }
  // A quarter second is a quarter of a cycle and exact in binary, so the frame sums carry no
  // rounding.
  void Frames(int count) {
    for (int i = 0; i < count; ++i) runtime.Step(0.25f);
  }
  float Scale() const { return ring->GetTransform().LocalScale().x; }

  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  Engine::SpriteRenderer* sprite = nullptr;
  BackgroundRing* ring = nullptr;
};

TEST(BackgroundRing, HoldsThroughItsDelayThenGrowsAndFadesToATenthOfItsAlphaAgainAndAgain) {
  Ring ring;
  // 8 * 0.25 s is just the delay of 2 s, so nothing has moved yet.
  ring.Frames(8);
  EXPECT_EQ(ring.ring->GetTransform().LocalScale(), Vector3(2, 2, 1));
  EXPECT_EQ(ring.sprite->GetColor(), Color(0.2f, 0.6f, 1.0f, 0.8f));
  ring.Frames(2);  // half a cycle, linear
  // Halfway from 2 to 14 is 8; alpha is halfway from 0.8 to 0.08, which is 0.44.
  EXPECT_NEAR(ring.Scale(), 8.0f, tolerance);
  EXPECT_NEAR(ring.sprite->GetColor().a, 0.44f, tolerance);
  EXPECT_NEAR(ring.sprite->GetColor().b, 1.0f, tolerance);
  ring.Frames(3);  // a quarter into the second cycle: no pause between cycles
  EXPECT_NEAR(ring.Scale(), 5.0f, tolerance);
  EXPECT_NEAR(ring.sprite->GetColor().a, 0.8f - 0.72f * 0.25f, tolerance);
  EXPECT_FLOAT_EQ(ring.ring->colorFromTo[1].a, 0.08f);
  EXPECT_EQ(ring.ring->colorFromTo[1].b, 1.0f);
}

TEST(BackgroundRing, StopLeavesTheRingWhereItsCycleWasAndStartBeginsAgainFromTheStart) {
  Ring ring;
  ring.Frames(10);
  ring.ring->StopAnimation();
  // Without the stop these two frames would finish the cycle and the scale would not be 8.
  ring.Frames(2);
  EXPECT_NEAR(ring.Scale(), 8.0f, tolerance);
  EXPECT_FALSE(ring.ring->scaletween.IsActive());
  ring.ring->StartAnimation();
  // Read with no frame in between: StartAnimation itself has to put back the first scale and
  // alpha.
  EXPECT_EQ(ring.Scale(), 2.0f);
  EXPECT_EQ(ring.sprite->GetColor().a, 0.8f);
}

}  // namespace
