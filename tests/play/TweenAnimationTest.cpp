/*
 * Checks the components that tween a transform or a graphic's colour towards a target. Each test
 * sets up an object, steps the runtime by fixed amounts and compares the value with the point a
 * linear one-second tween should have reached. The tests cover the starting value, delay, loops
 * and stopping early. Steps are mostly quarters of a second, so four of them make one run.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/core/io/Log.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/object/GameObject.h"
#include "platform/host/Host.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Graphic.h"
#include "play/look/GraphicAnimation.h"
#include "play/look/TransfomAnimation.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Tween::Ease;
using Pelk::Vexlo::GraphicAnimation;
using Pelk::Vexlo::TransfomAnimation;
using Pelk::Vexlo::TransfomType;

constexpr float tolerance = 1e-4f;

// Each instance has its own host and runtime, so cases in a loop do not affect one another. The
// references are bound in declaration order, host first, since each is taken from a member above
// it.
struct Animated {
  // Set up as a scene would, playing on start unless told otherwise.
  TransfomAnimation& Add(TransfomType type, Vector3 to, bool playOnStart = true) {
    // The scope stays open until the fields are set. The tween is made in a later frame, so a test
    // may still change a field such as loops after Add returns.
    Engine::Runtime::BuildScope build(runtime);
    auto& animation = object.AddComponent<TransfomAnimation>();
    animation.t_type = type;
    // This lies far from every real start, so a tween that began here would miss the expected
    // midpoints by a wide margin.
    animation.from = Vector3(-50, -50, -50);
    animation.to = to;
    animation.ease = Ease::Linear;
    animation.duration = 1.0f;
    animation.playOnStart = playOnStart;
    return animation;
  }
  void Frames(int count, float seconds = 0.25f) {
    for (int i = 0; i < count; ++i) runtime.Step(seconds);
  }

  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  Engine::GameObject& object = runtime.CreateObject("animated");
  Engine::Transform& transform = object.GetTransform();
};

float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }

// The parent at x 10 keeps local and world positions apart, so moving the wrong one shows up. For
// move, the world value starts at (10, 0, 0), passes (12, 1, 0) after two frames and ends at (14,
// 2, 0).
TEST(TransfomAnimation, EachTypeMovesItsOwnValueFromWhereItIsNotFromFrom) {
  struct Case {
    TransfomType type;
    std::function<Vector3(const Engine::Transform&)> value;
  };
  const std::vector<Case> cases = {
      {TransfomType::local_move, [](const Engine::Transform& t) { return t.LocalPosition(); }},
      {TransfomType::move, [](const Engine::Transform& t) { return t.Position(); }},
      {TransfomType::scale, [](const Engine::Transform& t) { return t.LocalScale(); }},
      // A value that names no type moves the world position.
      {static_cast<TransfomType>(9), [](const Engine::Transform& t) { return t.Position(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    Animated animated;
    Engine::Transform& parent = animated.runtime.CreateObject("parent").GetTransform();
    parent.SetPosition(Vector3(10, 0, 0));
    animated.transform.SetParent(&parent, false);
    animated.transform.SetLocalScale(Vector3(1, 1, 1));
    const Vector3 start = c.value(animated.transform);
    animated.Add(c.type, start + Vector3(4, 2, 0));
    animated.Frames(2);
    EXPECT_LT(Distance(c.value(animated.transform), start + Vector3(2, 1, 0)), tolerance);
    animated.Frames(2);
    EXPECT_LT(Distance(c.value(animated.transform), start + Vector3(4, 2, 0)), tolerance);
  }
}

// As an orientation, 720 degrees equals no turn at all, so a tween blending between two
// orientations would stand still. Checking the right axis at each step catches that: at k = 3 the
// angle is 135 degrees and the axis is about (-0.71, 0.71, 0).
TEST(TransfomAnimation, LocalRotateTo720DegreesMakesTwoWholeTurns) {
  Animated animated;
  animated.Add(TransfomType::local_rotate, Vector3(0, 0, 720));
  // Linear over 1 s, sampled every 45 degrees: the right axis goes round twice.
  for (int k = 1; k <= 16; ++k) {
    animated.runtime.Step(1.0f / 16.0f);
    const float angle = static_cast<float>(k) * 45.0f * 3.14159265f / 180.0f;
    SCOPED_TRACE(k);
    EXPECT_LT(Distance(animated.transform.Right(), Vector3(std::cos(angle), std::sin(angle), 0)), 1e-3f);
  }
}

TEST(TransfomAnimation, AnchorMoveTakesOnlyXAndYAndNeedsARectangle) {
  Animated animated;
  auto& rect = animated.object.AddComponent<Engine::UI::RectTransform>();
  rect.SetAnchoredPosition(Vector2(10, 10));
  animated.Add(TransfomType::anchor_move, Vector3(30, -10, 500));
  animated.Frames(2);
  // Halfway from (10, 10) to (30, -10) is (20, 0). The 500 given for z must not reach the
  // transform.
  EXPECT_EQ(rect.AnchoredPosition(), Vector2(20, 0));
  EXPECT_EQ(animated.transform.LocalPosition().z, 0.0f);

  // The capture has to exist before the frames run, because the message is logged during them.
  // Without a rectangle no tween is left active.
  Engine::LogCapture log;
  Animated plain;
  TransfomAnimation& animation = plain.Add(TransfomType::anchor_move, Vector3(30, -10, 0));
  plain.Frames(2);
  EXPECT_TRUE(log.Contains("TransfomAnimation: anchor_move on animated, which has no rectangle transform"));
  EXPECT_FALSE(animation.tween.IsActive());
}

TEST(TransfomAnimation, WaitsForPlayWhenNotPlayingOnStartAndHonoursDelayAndLoops) {
  Animated animated;
  TransfomAnimation& animation = animated.Add(TransfomType::local_move, Vector3(4, 0, 0), false);
  // A full second passes with no movement, which shows that the tween waits for Play.
  animated.Frames(4);
  EXPECT_EQ(animated.transform.LocalPosition().x, 0.0f);
  animation.delay = 0.5f;
  animation.loops = 2;
  animation.Play();
  // These two frames use up the 0.5 s delay exactly, so x is still 0.
  animated.Frames(2);
  EXPECT_EQ(animated.transform.LocalPosition().x, 0.0f);
  animated.Frames(5);  // a quarter into the second run, which starts again from 0
  EXPECT_NEAR(animated.transform.LocalPosition().x, 1.0f, tolerance);
  // The remaining 0.75 s finishes the second run. After Play that makes ten frames in all: 0.5 s
  // of delay and two runs of 1 s.
  animated.Frames(3);
  EXPECT_EQ(animated.transform.LocalPosition().x, 4.0f);
  EXPECT_FALSE(animation.tween.IsActive());
}

// With endless loops, five frames are 1.25 s, a quarter into the second run, so x is 1.
// Kill(false) leaves it there and Kill(true) moves it to the end value 4. The two frames that
// follow would show any tween still running.
TEST(TransfomAnimation, KillStopsARunningTweenWhereItIsOrAtItsEnd) {
  for (const bool complete : {false, true}) {
    SCOPED_TRACE(complete);
    Animated animated;
    TransfomAnimation& animation = animated.Add(TransfomType::local_move, Vector3(4, 0, 0));
    animation.loops = -1;
    animated.Frames(5);
    animation.Kill(complete);
    EXPECT_FALSE(animation.tween.IsActive());
    animated.Frames(2);
    EXPECT_NEAR(animated.transform.LocalPosition().x, complete ? 4.0f : 1.0f, tolerance);
  }
}

TEST(TransfomAnimation, KillOnAFinishedTweenDoesNothing) {
  int completions = 0;
  Animated animated;
  TransfomAnimation& animation = animated.Add(TransfomType::local_move, Vector3(4, 0, 0));
  // A step of zero length starts the tween without moving it, so that the next line has a tween to
  // attach its callback to.
  animated.runtime.Step(0.0f);
  animation.tween.OnComplete([&] { ++completions; });
  animated.Frames(4);
  ASSERT_EQ(completions, 1);
  // The position is moved off the end value by hand, so a Kill(true) that completed the tween
  // again would pull x back from 9 to 4 and raise the count to 2.
  animated.transform.SetLocalPosition(Vector3(9, 0, 0));
  animation.Kill(true);
  EXPECT_EQ(animated.transform.LocalPosition().x, 9.0f);
  EXPECT_EQ(completions, 1);
}

// Halfway from white to (1, 0.5, 0, 0) is (1, 0.75, 0.5, 0.5), whereas starting at from would give
// (0.5, 0.25, 0, 0). Kill(true) sets the end colour at once, with no further frame.
TEST(GraphicAnimation, MovesTheGraphicsColourFromItsCurrentOneAlphaIncluded) {
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  Engine::GameObject& object = runtime.CreateObject("hint");
  auto& graphic = object.AddComponent<Engine::UI::Graphic>();
  graphic.SetColor(Color(1, 1, 1, 1));
  {
    Engine::Runtime::BuildScope build(runtime);
    auto& animation = object.AddComponent<GraphicAnimation>();
    animation.from = Color(0, 0, 0, 0);
    animation.to = Color(1, 0.5f, 0, 0);
    animation.ease = Ease::Linear;
    animation.duration = 1.0f;
  }
  runtime.Step(0.5f);
  EXPECT_EQ(graphic.GetColor(), Color(1, 0.75f, 0.5f, 0.5f));
  object.GetComponent<GraphicAnimation>()->Kill(true);
  EXPECT_EQ(graphic.GetColor(), Color(1, 0.5f, 0, 0));
}

}  // namespace
