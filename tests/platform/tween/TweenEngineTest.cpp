/*
 * Drives a TweenEngine through steps of the runtime and checks values, callbacks and handles at
 * chosen times. A tween is made by the engine, set up through chained calls on its handle and
 * first moved by a later step, when it also takes its start value. Linear easing or the default
 * OutQuad lets the expected values be worked out from the elapsed time. Many steps are halves and
 * quarters of a second, which add up without rounding.
 */
#include "platform/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "TweenFixture.h"
#include "platform/core/io/Log.h"
#include "platform/core/math/Quaternion.h"

namespace {

using Engine::Color;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Tween::Ease;
using Engine::Tween::RotateMode;
using Engine::Tween::TweenEngine;
using Engine::Tween::TweenHandle;
using TweenTest::Tint;
using TweenTest::TweenFixture;

constexpr float tolerance = 1e-4f;

class TweenEngineTest : public TweenFixture {};

TEST_F(TweenEngineTest, RunsWithTheFrameLoopAndIsFoundThroughTheRuntime) {
  EXPECT_EQ(runtime.FindSystem<TweenEngine>(), &tweens);
}

TEST_F(TweenEngineTest, OutQuadByDefaultAtStartMiddleAndEnd) {
  int completions = 0;
  TweenHandle tween = tweens.LocalMove(transform, {4, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  EXPECT_EQ(X(), 0.0f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_TRUE(tween.IsPlaying());
  EXPECT_EQ(tween.Duration(), 1.0f);
  runtime.Step(0.5f);
  EXPECT_NEAR(X(), 3.0f, tolerance);  // 4 × (1 − 0.5²)
  runtime.Step(0.25f);
  // At 0.75 s the value is 4 × (1 − 0.25²) = 3.75.
  EXPECT_NEAR(X(), 3.75f, tolerance);
  EXPECT_EQ(completions, 0);
  // The last quarter is split in two so that the tween is seen still active just before its end
  // and over at it. The end value is then compared exactly, since it must land on the target
  // without a remainder.
  runtime.Step(0.2499f);
  EXPECT_TRUE(tween.IsActive());
  runtime.Step(0.0001f);
  EXPECT_EQ(X(), 4.0f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  Frames(3, 0.25f);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenEngineTest, EachTransformTweenMovesItsOwnValue) {
  Engine::GameObject& parent = runtime.CreateObject("parent");
  // The parent's offset tells world and local values apart: from world 10 to 14 the halfway point
  // is 12, which is 2 measured from the parent.
  parent.GetTransform().SetPosition({10, 0, 0});
  transform.SetParent(&parent.GetTransform(), false);
  // make starts a tween of one second, and checkHalfway is called after half of it.
  struct Case {
    const char* name;
    std::function<TweenHandle()> make;
    std::function<void()> checkHalfway;
  };
  const std::vector<Case> cases = {
      {"world move",
       [&] {
         return tweens.Move(transform, {14, 0, 0}, 1.0f);
       },
       [&] {
         EXPECT_NEAR(transform.Position().x, 12.0f, tolerance);
         EXPECT_NEAR(transform.LocalPosition().x, 2.0f, tolerance);
       }},
      {"local move",
       [&] {
         return tweens.LocalMove(transform, {0, -2, 0}, 1.0f);
       },
       [&] { EXPECT_NEAR(transform.LocalPosition().y, -1.0f, tolerance); }},
      {"scale", [&] { return tweens.Scale(transform, 3.0f, 1.0f); },
       [&] { EXPECT_NEAR(transform.LocalScale().z, 2.0f, tolerance); }},
      {"shortest rotation",
       [&] {
         // A turn to 270° is −90° the short way round, so halfway is −45°. The full-angle case
         // below goes the long way and passes 135° instead.
         return tweens.Rotate(transform, {0, 270, 0}, 1.0f);
       },
       [&] { EXPECT_LT(Quaternion::Angle(transform.Rotation(), Quaternion::Euler(0, -45, 0)), 0.1f); }},
      {"full-angle local rotation",
       [&] {
         return tweens.LocalRotate(transform, {0, 270, 0}, 1.0f, RotateMode::FullAngle);
       },
       [&] { EXPECT_LT(Quaternion::Angle(transform.LocalRotation(), Quaternion::Euler(0, 135, 0)), 0.1f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case leaves the transform at its end value, so the pose is reset before the next tween
    // takes its start value.
    transform.SetLocalPosition(Vector3::Zero());
    transform.SetLocalScale(Vector3::One());
    transform.SetLocalRotation(Quaternion::Identity());
    c.make().SetEase(Ease::Linear);
    runtime.Step(0.5f);
    c.checkHalfway();
    runtime.Step(0.5f);
    // No tween may be left over, or it would write to the transform during the next case.
    EXPECT_EQ(tweens.ActiveCount(), 0u);
  }
}

TEST_F(TweenEngineTest, FullAngleRotationMakesWholeTurnsBeyond360Degrees) {
  tweens.LocalRotate(transform, {0, 720, 0}, 1.0f, RotateMode::FullAngle).SetEase(Ease::Linear);
  // 720° in one second is 90° for each eighth of a second. Taken the shortest way, a turn of 720°
  // would be no movement at all.
  const float expected[] = {90, 180, 270, 0, 90, 180, 270, 0};
  for (float degrees : expected) {
    runtime.Step(0.125f);
    EXPECT_LT(Quaternion::Angle(transform.LocalRotation(), Quaternion::Euler(0, degrees, 0)), 0.1f) << degrees;
  }
}

TEST_F(TweenEngineTest, LoopsRestartFromTheStartValue) {
  int steps = 0;
  int completions = 0;
  TweenHandle tween = tweens.LocalMove(transform, {2, 0, 0}, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetLoops(3)
                          .OnStepComplete([&] { ++steps; })
                          .OnComplete([&] { ++completions; });
  runtime.Step(0.5f);
  EXPECT_NEAR(X(), 1.0f, tolerance);
  runtime.Step(0.75f);
  EXPECT_NEAR(X(), 0.5f, tolerance);  // the second run starts over from 0, not from 2
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(tween.CompletedLoops(), 1);
  // These frames add 1.75 s to the 1.25 s already run and reach 3 s, the end of the third run. The
  // step callback fires once per run, the completion only after the last.
  Frames(7, 0.25f);
  EXPECT_EQ(X(), 2.0f);
  EXPECT_EQ(steps, 3);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(tween.IsActive());
}

TEST_F(TweenEngineTest, EndlessLoopsRunUntilKilled) {
  TweenHandle tween = tweens.LocalMove(transform, {2, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
  // 41 quarters are 10.25 s: ten whole runs and a quarter of the next, which puts x at 2 × 0.25 =
  // 0.5.
  Frames(41, 0.25f);
  EXPECT_TRUE(tween.IsActive());
  EXPECT_EQ(tween.CompletedLoops(), 10);
  EXPECT_NEAR(X(), 0.5f, tolerance);
}

TEST_F(TweenEngineTest, ATweenOfNoLengthEndsAtItsFirstPassOrLoopsOncePerFrame) {
  int steps = 0;
  // With no length and a fixed number of loops, all three runs fit into the first pass, and each
  // still reports its step.
  TweenHandle once = tweens.Scale(transform, 2.0f, 0.0f).SetLoops(3).OnStepComplete([&] { ++steps; });
  // An endless tween of no length could loop forever within one pass, so it is held to one loop
  // per pass: one here and two below make three.
  TweenHandle endless = tweens.Float(object, 0, 1, 0.0f, [](float) {}).SetLoops(-1);
  runtime.Step(0.25f);
  EXPECT_EQ(transform.LocalScale(), Vector3(2, 2, 2));
  EXPECT_EQ(steps, 3);
  EXPECT_FALSE(once.IsActive());
  Frames(2, 0.25f);
  EXPECT_EQ(endless.CompletedLoops(), 3);
}

TEST_F(TweenEngineTest, DelayComesOnceAndTheStartValueIsTakenWhenItEnds) {
  int updates = 0;
  tweens.LocalMove(transform, {3, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetLoops(2).OnUpdate([&] {
    ++updates;
  });
  runtime.Step(0.25f);
  transform.SetLocalPosition({1, 0, 0});  // moved during the delay: the tween starts from here
  runtime.Step(0.25f);
  // This step ends the delay exactly, so the tween starts with no time on it yet: one update,
  // which writes the start value 1.
  EXPECT_EQ(updates, 1);
  EXPECT_NEAR(X(), 1.0f, tolerance);
  runtime.Step(0.5f);
  EXPECT_NEAR(X(), 2.0f, tolerance);
  Frames(2, 0.5f);  // into the second run, with no second delay
  // The tween itself has run 1.5 s, so it is halfway through the second run, again from 1 to 3.
  // The four updates are the one at the end of the delay and one for each of the three steps
  // since.
  EXPECT_NEAR(X(), 2.0f, tolerance);
  EXPECT_EQ(updates, 4);
}

TEST_F(TweenEngineTest, KillWithAndWithoutCompleting) {
  Engine::GameObject& other = runtime.CreateObject("other");
  int stoppedCompletions = 0;
  int completedCompletions = 0;
  // Both tweens loop forever, so neither can complete by itself and any completion counted comes
  // from Kill.
  TweenHandle stopped =
      tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetLoops(-1).OnComplete([&] { ++stoppedCompletions; });
  TweenHandle completed =
      tweens.LocalMove(other.GetTransform(), {4, 0, 0}, 1.0f).SetLoops(-1).OnComplete([&] { ++completedCompletions; });
  runtime.Step(0.5f);
  stopped.Kill();
  completed.Kill(true);
  EXPECT_NEAR(X(), 3.0f, tolerance);  // left where it stopped
  EXPECT_EQ(other.GetTransform().LocalPosition().x, 4.0f);
  EXPECT_EQ(stoppedCompletions, 0);
  EXPECT_EQ(completedCompletions, 1);
  EXPECT_FALSE(stopped.IsActive());
  EXPECT_FALSE(completed.IsActive());
  Frames(2, 0.5f);
  completed.Kill(true);  // on a tween that is over: nothing
  EXPECT_NEAR(X(), 3.0f, tolerance);
  EXPECT_EQ(completedCompletions, 1);
}

TEST_F(TweenEngineTest, KillCompletingBeforeTheStartJumpsToTheEnd) {
  TweenHandle tween = tweens.Scale(transform, 2.0f, 1.0f).SetDelay(5.0f);
  runtime.Step(0.5f);
  // The tween is still in its delay and has not started, yet completing it must write the end
  // value.
  tween.Kill(true);
  EXPECT_EQ(transform.LocalScale(), Vector3(2, 2, 2));
}

TEST_F(TweenEngineTest, PausedTweensHoldStillAndPlayOnFromThere) {
  TweenHandle tween = tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  runtime.Step(0.25f);
  tween.Pause();
  EXPECT_TRUE(tween.IsActive());
  EXPECT_FALSE(tween.IsPlaying());
  // The second spent paused does not count towards the tween: the next step takes it from 0.25 s
  // to 0.5 s, so x goes from 1 to 2.
  Frames(4, 0.25f);
  EXPECT_NEAR(X(), 1.0f, tolerance);
  tween.Play();
  EXPECT_TRUE(tween.IsPlaying());
  runtime.Step(0.25f);
  EXPECT_NEAR(X(), 2.0f, tolerance);
}

TEST_F(TweenEngineTest, TimeScaleSlowsTweensUnlessTheyAreIndependent) {
  Engine::GameObject& other = runtime.CreateObject("other");
  tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  tweens.LocalMove(other.GetTransform(), {4, 0, 0}, 1.0f).SetEase(Ease::Linear).SetTimeScaleIndependent(true);
  runtime.Time().SetTimeScale(0.5f);
  // At half speed the first tween sees 0.25 s of this step and reaches 4 × 0.25 = 1, while the
  // independent one sees the full 0.5 s and reaches 2.
  runtime.Step(0.5f);
  EXPECT_NEAR(X(), 1.0f, tolerance);
  EXPECT_NEAR(other.GetTransform().LocalPosition().x, 2.0f, tolerance);
}

TEST_F(TweenEngineTest, TweensRunInTheOrderTheyWereMade) {
  std::vector<std::string> order;
  tweens.LocalMove(transform, {2, 0, 0}, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { order.push_back("first"); });
  tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear).OnUpdate([&] { order.push_back("second"); });
  // Both tweens write to the same position. The first goes from 0 towards 2 and writes 1; the
  // second then starts from 1 towards 4 and writes 2.5. In the opposite order x would end at 2.
  runtime.Step(0.5f);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));
  // The second took its start value after the first had written 1, and wrote last.
  EXPECT_NEAR(X(), 2.5f, tolerance);
}

TEST_F(TweenEngineTest, TweenMadeByACallbackWaitsForTheNextPass) {
  TweenHandle later;
  tweens.Float(object, 0, 1, 0.25f, [](float) {}).OnComplete([&] {
    later = tweens.LocalMove(transform, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
  });
  runtime.Step(0.25f);
  EXPECT_TRUE(later.IsActive());
  // The new tween is active but has not moved. Run in the pass that made it, it would be charged
  // for time before it existed and stand at 0.25.
  EXPECT_EQ(X(), 0.0f);
  runtime.Step(0.5f);
  EXPECT_NEAR(X(), 0.5f, tolerance);
}

TEST_F(TweenEngineTest, AccessorTweensForColourAlphaAnchorAndPlainFloats) {
  Tint& tint = object.AddComponent<Tint>();
  float plain = -1.0f;
  // The start values are read through the getters and each new value goes out through the setter,
  // so these tweens work on a component the engine knows nothing about.
  tweens
      .To<Color>(
          tint, [&] { return tint.color; }, [&](Color c) { tint.color = c; }, Color(0, 0.5f, 1, 0), 1.0f)
      .SetEase(Ease::Linear);
  tweens
      .To<float>(
          tint, [&] { return tint.alpha; }, [&](float a) { tint.alpha = a; }, 0.0f, 1.0f)
      .SetEase(Ease::Linear);
  tweens
      .AnchorMove(
          tint, [&] { return tint.anchored; }, [&](Vector2 p) { tint.anchored = p; }, {3, -3}, 1.0f, true)
      .SetEase(Ease::Linear);
  // Float is given both ends and needs no getter. plain begins at −1, outside the range from 10 to
  // 20, so a setter that is not called would show.
  tweens.Float(tint, 10.0f, 20.0f, 1.0f, [&](float v) { plain = v; }).SetEase(Ease::Linear);
  runtime.Step(0.25f);
  // A quarter of the way from white: red 1 − 0.25 = 0.75, green 1 − 0.25 × 0.5 = 0.875, blue stays
  // at 1 and alpha falls to 0.75.
  EXPECT_EQ(tint.color, Color(0.75f, 0.875f, 1.0f, 0.75f));
  EXPECT_EQ(tint.alpha, 0.75f);
  EXPECT_EQ(tint.anchored, Vector2(1, -1));  // 0.75 and -0.75 snapped to whole units
  EXPECT_EQ(plain, 12.5f);
  runtime.Step(0.75f);
  EXPECT_EQ(tint.color, Color(0, 0.5f, 1, 0));
  EXPECT_EQ(tint.anchored, Vector2(3, -3));
  EXPECT_EQ(plain, 20.0f);
}

TEST_F(TweenEngineTest, AFailingSetterIsLoggedAndEndsOnlyItsTween) {
  Engine::LogCapture log;
  TweenHandle failing = tweens.Float(object, 0, 1, 1.0f, [](float) { throw std::runtime_error("no canvas"); });
  TweenHandle fine = tweens.LocalMove(transform, {1, 0, 0}, 1.0f);
  // The failing tween was made first and so runs first. Its exception must be caught for that
  // tween alone, or the second would not move in the same pass.
  runtime.Step(0.5f);
  EXPECT_TRUE(log.Contains("Tween failed: no canvas"));
  EXPECT_FALSE(failing.IsActive());
  EXPECT_TRUE(fine.IsActive());
  EXPECT_GT(X(), 0.0f);
}

}  // namespace
