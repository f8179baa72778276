/*
 * Checks sequences, which run appended tweens one after another and take over their timing,
 * pausing and killing. The tests append parts, advance the runtime by fixed steps and compare the
 * transform with values worked out from the elapsed time. A part has to be appended before it
 * starts: a tween already running is not taken in and carries on by itself.
 */
#include "platform/tween/Sequence.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenFixture.h"

namespace {

using Engine::Vector3;
using Engine::Tween::Ease;
using Engine::Tween::Sequence;
using Engine::Tween::TweenHandle;
using TweenTest::TweenFixture;

constexpr float tolerance = 1e-4f;

class SequenceTest : public TweenFixture {};

TEST_F(SequenceTest, TotalDurationIsTheSumOfItsPartsAndItsIntervals) {
  int completions = 0;
  Sequence sequence = tweens.NewSequence(object);
  sequence.Append(tweens.LocalMove(transform, {1, 0, 0}, 1.0f))
      .AppendInterval(0.5f)
      .Append(tweens.Scale(transform, 2.0f, 0.5f).SetDelay(0.25f).SetLoops(2));
  sequence.OnComplete([&] { ++completions; });
  // The move takes 1, the interval 0.5 and the scale 0.25 + 2 × 0.5 = 1.25, which makes 2.75. The
  // delay counts once, not once per loop.
  EXPECT_FLOAT_EQ(sequence.Duration(), 2.75f);
  // Ten frames reach 2.5 s, a quarter short of the end, and the single step below lands on it.
  Frames(10, 0.25f);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(sequence.IsActive());
  runtime.Step(0.25f);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(sequence.IsActive());
  EXPECT_EQ(X(), 1.0f);
  EXPECT_EQ(transform.LocalScale(), Vector3(2, 2, 2));
}

TEST_F(SequenceTest, PartsRunInTurnEachFromTheValueItsTurnFinds) {
  // A beat pulse: up to 1.3, then back to 1, with the default ease.
  transform.SetLocalScale({0.5f, 0.5f, 0.5f});
  tweens.NewSequence(object).Append(tweens.Scale(transform, 1.3f, 0.5f)).Append(tweens.Scale(transform, 1.0f, 0.5f));
  runtime.Step(0.25f);
  // The default ease has covered 0.75 of the way at half time, so the scale is 0.5 + 0.8 × 0.75 =
  // 1.1.
  EXPECT_NEAR(transform.LocalScale().x, 0.5f + 0.8f * 0.75f, tolerance);
  runtime.Step(0.25f);
  EXPECT_NEAR(transform.LocalScale().x, 1.3f, tolerance);
  runtime.Step(0.25f);
  // The second part starts from the 1.3 it finds on its turn and stands at 1.075. Had it kept the
  // 0.5 from when it was made, it would be at 0.875.
  EXPECT_NEAR(transform.LocalScale().x, 1.3f - 0.3f * 0.75f, tolerance);
  runtime.Step(0.25f);
  EXPECT_EQ(transform.LocalScale().x, 1.0f);
}

TEST_F(SequenceTest, EndlessLoopsReplayThePartsFromTheirStartValues) {
  // A sweep there and back, forever, each leg telling which way it goes.
  std::vector<std::string> legs;
  TweenHandle there = tweens.LocalMove(transform, {2, 0, 0}, 1.0f).SetEase(Ease::Linear);
  TweenHandle back = tweens.LocalMove(transform, {0, 0, 0}, 1.0f).SetEase(Ease::Linear);
  there.OnUpdate([&] { legs.push_back("to end"); });
  back.OnUpdate([&] { legs.push_back("to start"); });
  Sequence sweep = tweens.NewSequence(object).Append(there).Append(back);
  sweep.SetLoops(-1);
  runtime.Step(0.5f);
  EXPECT_NEAR(X(), 1.0f, tolerance);
  runtime.Step(1.0f);
  EXPECT_NEAR(X(), 1.0f, tolerance);
  // The second step goes from 0.5 s to 1.5 s and crosses the change of legs at 1 s: the first leg
  // gets a last update at its end and the second gets its own, so one step adds two entries.
  EXPECT_EQ(legs, (std::vector<std::string>{"to end", "to end", "to start"}));
  Frames(5, 0.5f);  // 4 s: the third sweep begins again from 0
  EXPECT_NEAR(X(), 0.0f, tolerance);
  runtime.Step(0.25f);
  // 4.25 s is a quarter into the first leg of the third sweep: 2 × 0.25 = 0.5.
  EXPECT_NEAR(X(), 0.5f, tolerance);
  EXPECT_EQ(sweep.CompletedLoops(), 2);
  // The parts stay active through the loops, even when their own leg is over, and end only with
  // the sequence.
  EXPECT_TRUE(there.IsActive());
  sweep.Kill();
  EXPECT_FALSE(there.IsActive());
  EXPECT_FALSE(back.IsActive());
}

TEST_F(SequenceTest, KillCompletingTakesEveryPartToItsEnd) {
  int partCompletions = 0;
  Sequence sequence = tweens.NewSequence(object)
                          .Append(tweens.LocalMove(transform, {1, 0, 0}, 1.0f).OnComplete([&] { ++partCompletions; }))
                          .Append(tweens.Scale(transform, 3.0f, 1.0f));
  runtime.Step(0.5f);
  // At 0.5 s the move is half done and the scale has not begun. Completing must finish the one and
  // also apply the other, and the move's callback must fire exactly once.
  sequence.Kill(true);
  EXPECT_EQ(X(), 1.0f);
  EXPECT_EQ(transform.LocalScale(), Vector3(3, 3, 3));
  EXPECT_EQ(partCompletions, 1);
  EXPECT_FALSE(sequence.IsActive());
}

TEST_F(SequenceTest, PartsAreRunOnlyThroughTheirSequence) {
  TweenHandle part = tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Sequence sequence = tweens.NewSequence(object).Append(part);
  // Once a part belongs to a sequence, Kill and Pause on its own handle do nothing: half a second
  // later it is still on its way, at 4 × 0.5 = 2.
  part.Kill();
  part.Pause();
  runtime.Step(0.5f);
  EXPECT_NEAR(X(), 2.0f, tolerance);
  sequence.Pause();
  // The part's handle reflects the state of its sequence, though it could not change that state
  // itself.
  EXPECT_FALSE(part.IsPlaying());
  runtime.Step(0.25f);
  EXPECT_NEAR(X(), 2.0f, tolerance);
  // The sequence and its part count as one active tween.
  EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(SequenceTest, AStartedTweenIsNotTakenIn) {
  TweenHandle running = tweens.LocalMove(transform, {4, 0, 0}, 1.0f).SetEase(Ease::Linear);
  runtime.Step(0.25f);
  Sequence sequence = tweens.NewSequence(object).Append(running);
  // The refused tween adds nothing to the duration. It keeps its own clock, so after the next step
  // it has run 0.5 s and stands at 4 × 0.5 = 2.
  EXPECT_EQ(sequence.Duration(), 0.0f);
  runtime.Step(0.25f);
  EXPECT_NEAR(X(), 2.0f, tolerance);
  EXPECT_TRUE(running.IsActive());
  EXPECT_FALSE(sequence.IsActive());  // an empty sequence ends at its first pass
}

TEST_F(SequenceTest, ASequenceKilledBeforeItsFirstPassFreesEachPartOnce) {
  Sequence sequence = tweens.NewSequence(object).Append(tweens.Scale(transform, 2.0f, 1.0f));
  sequence.Append(tweens.Scale(transform, 3.0f, 1.0f));  // made after its sequence
  sequence.Kill();
  runtime.Step(0.25f);
  // Tweens made afterwards get a slot each: none overwrites or doubles another.
  std::vector<Engine::GameObject*> movers;
  for (int i = 0; i < 5; ++i) {
    movers.push_back(&runtime.CreateObject("mover"));
    // Each mover has a goal of its own, i + 1, and stands at half of it after 0.5 s. A slot handed
    // out twice would show in the count or leave a mover in the wrong place.
    tweens.LocalMove(movers.back()->GetTransform(), {i + 1.0f, 0, 0}, 1.0f).SetEase(Ease::Linear);
  }
  EXPECT_EQ(tweens.ActiveCount(), movers.size());
  runtime.Step(0.5f);
  for (int i = 0; i < 5; ++i) EXPECT_NEAR(movers[i]->GetTransform().LocalPosition().x, (i + 1) * 0.5f, tolerance) << i;
}

}  // namespace
