/*
 * Checks what becomes of tweens when the thing they act on goes away: a whole object, a single
 * component, a scene or the engine itself. The tests start tweens, step the runtime by hand and
 * destroy a target or an owner, then step on to show that nothing more moves or calls back.
 * Handles are kept past the end of their tweens so that they can still be asked whether they are
 * active.
 */
#include "platform/tween/TweenTarget.h"

#include <gtest/gtest.h>

#include "TweenFixture.h"
#include "platform/core/object/Scene.h"

namespace {

using Engine::Color;
using Engine::Vector3;
using Engine::Tween::Ease;
using Engine::Tween::Sequence;
using Engine::Tween::TweenEngine;
using Engine::Tween::TweenHandle;
using TweenTest::Tint;
using TweenTest::TweenFixture;

class TweenTargetTest : public TweenFixture {};

// The setters below hold raw pointers to their targets: a call after the target is freed would
// be reported by the address sanitizer.
TEST_F(TweenTargetTest, ADestroyedTargetEndsItsTweensAtOnceAndIsNeverTouchedAgain) {
  Engine::GameObject& child = object.CreateChild("child");
  Tint& tint = child.AddComponent<Tint>();
  int completions = 0;
  auto paint = [t = &tint](Color c) {
    t->color = c;
    ++t->writes;
  };
  TweenHandle colour = tweens.To<Color>(
      tint, [t = &tint] { return t->color; }, paint, Color::Clear(), 1.0f);
  TweenHandle move = tweens.LocalMove(child.GetTransform(), {5, 0, 0}, 1.0f).OnComplete([&] { ++completions; });
  colour.SetLoops(-1);
  runtime.Step(0.5f);
  const int writes = tint.writes;
  EXPECT_EQ(writes, 1);
  runtime.Destroy(object);  // the parent: its child goes with it
  // Both handles are read before another Step, so the tweens must end inside Destroy and not at
  // the next frame.
  EXPECT_FALSE(colour.IsActive());
  EXPECT_FALSE(move.IsActive());
  // Two more seconds, well past the one second the move had to run: were it still alive, it would
  // complete here and raise completions.
  Frames(4, 0.5f);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
  // Handles of ended tweens still take calls; neither line may reach the child.
  colour.Kill(true);
  move.SetLoops(3).Play();
}

TEST_F(TweenTargetTest, AComponentDestroyedOnItsOwnEndsItsTweensOnceItIsGone) {
  Tint& tint = object.AddComponent<Tint>();
  TweenHandle alpha =
      tweens.Float(tint, 1.0f, 0.0f, 2.0f, [t = &tint](float a) { t->alpha = a; }).SetEase(Ease::Linear);
  runtime.Step(0.5f);
  // A quarter of the two seconds has passed, so the linear fade from 1 to 0 stands at 0.75, which
  // a float holds exactly.
  EXPECT_EQ(tint.alpha, 0.75f);
  runtime.Destroy(tint);
  // Only the component goes and its object stays; here the handle is read after further frames,
  // not straight after Destroy.
  Frames(4, 0.5f);
  EXPECT_FALSE(alpha.IsActive());
  EXPECT_EQ(object.GetComponent<Tint>(), nullptr);
}

TEST_F(TweenTargetTest, ATweenForAnObjectOnItsWayOutIsOverBeforeItBegins) {
  runtime.Destroy(object);
  // Uses transform after Destroy, which relies on the object's memory staying in place until a
  // later step.
  TweenHandle tween = tweens.LocalMove(transform, {1, 0, 0}, 1.0f);
  EXPECT_FALSE(tween.IsActive());
  runtime.Step(0.5f);
}

TEST_F(TweenTargetTest, ACallbackMayDestroyItsOwnTarget) {
  // A toast fading out and removing itself.
  Tint& tint = object.AddComponent<Tint>();
  tweens.Float(tint, 1.0f, 0.0f, 0.2f, [t = &tint](float a) { t->alpha = a; }).OnComplete([&] {
    runtime.Destroy(object);
  });
  // The fade lasts 0.2 s, so the callback destroys the object from within a Step, while the engine
  // is still at work on that tween.
  Frames(3, 0.1f);
  EXPECT_EQ(runtime.FindObject("ball"), nullptr);
}

TEST_F(TweenTargetTest, ASequenceRunsOnWhenOneOfItsPartsLosesItsTarget) {
  Engine::GameObject& other = runtime.CreateObject("other");
  int completions = 0;
  Sequence sequence = tweens.NewSequence(object)
                          .Append(tweens.LocalMove(other.GetTransform(), {1, 0, 0}, 1.0f))
                          .Append(tweens.LocalMove(transform, {2, 0, 0}, 1.0f));
  sequence.OnComplete([&] { ++completions; });
  runtime.Step(0.5f);
  runtime.Destroy(other);
  // The parts last 2 s together: 0.5 s before the loss and 3 × 0.5 s after it, enough for the
  // second part to reach x = 2 even if the lost part's time is waited out.
  Frames(3, 0.5f);
  EXPECT_EQ(X(), 2.0f);
  EXPECT_EQ(completions, 1);
}

TEST_F(TweenTargetTest, ASequenceEndsWithItsOwnTarget) {
  Engine::GameObject& holder = runtime.CreateObject("holder");
  // The sequence belongs to holder but moves another object, so its end can only come from losing
  // holder.
  Sequence sequence = tweens.NewSequence(holder).Append(tweens.LocalMove(transform, {2, 0, 0}, 1.0f));
  runtime.Step(0.25f);
  runtime.Destroy(holder);
  EXPECT_FALSE(sequence.IsActive());
  const float stopped = X();
  Frames(3, 0.5f);
  EXPECT_EQ(X(), stopped);
}

TEST_F(TweenTargetTest, LoadingAnotherSceneEndsTheTweensOfTheOldOne) {
  runtime.RegisterScene("next", [](Engine::Scene&) {});
  Tint& tint = object.AddComponent<Tint>();
  TweenHandle alpha = tweens.Float(tint, 1.0f, 0.0f, 1.0f, [t = &tint](float a) { t->alpha = a; }).SetLoops(-1);
  runtime.Step(0.25f);
  runtime.LoadScene("next");
  EXPECT_FALSE(alpha.IsActive());
  Frames(3, 0.25f);
  EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST(TweenHandle, OutlivingItsEngineReadsInactive) {
  Engine::Runtime runtime;
  Engine::GameObject& object = runtime.CreateObject("ball");
  // Declared outside the block so that it outlives the engine, which is destroyed at the closing
  // brace.
  TweenHandle tween;
  {
    TweenEngine tweens(runtime);
    tween = tweens.LocalMove(object.GetTransform(), {1, 0, 0}, 1.0f);
    EXPECT_TRUE(tween.IsActive());
  }
  EXPECT_FALSE(tween.IsActive());
  tween.Kill(true);
  // The engine is no longer found in the runtime, so the Step below must not reach it, and the
  // object stays where it was created.
  EXPECT_EQ(runtime.FindSystem<TweenEngine>(), nullptr);
  runtime.Step(0.5f);
  EXPECT_EQ(object.GetTransform().LocalPosition(), Vector3::Zero());
}

}  // namespace
