// How a run ends and what its result says and keeps, in the play scene as the app builds it on the
// host.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "AutoplayScene.h"
#include "lobby/BestScores.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/widgets/Text.h"
#include "play/VexloScene.h"
#include "play/balls/BallLevel.h"
#include "play/balls/CellBall.h"
#include "play/result/ResultPanel.h"
#include "play/run/PlayRun.h"
#include "play/run/RunRules.h"

namespace {

using Engine::Vector3;
using Pelk::Vexlo::RunRules;
using Pelk::Vexlo::RunSummary;
using PlayTest::AutoplayScene;
using PlayTest::sixtieth;
using Difficulty = Pelk::Vexlo::PlayerSettings::Difficulty;

// Obstacle templates begin at 4 and right is the third lane, hence 4 + 2.
constexpr std::size_t obstacle_right = 6;

void Frames(AutoplayScene& scene, int count) {
  for (int i = 0; i < count; ++i) scene.Frame(sixtieth);
}

// A marked ball on every slot, so no slot is left for an obstacle.
RunRules AllMarked(Difficulty difficulty, bool noFail = false) {
  RunRules rules = RunRules::For(difficulty, noFail);
  // Picks below 4 are marked balls, one for each lane, and 4 and above are obstacles. With none of
  // those, the hits in a run are just the ones a test places itself.
  rules.pickSequence = {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3};
  return rules;
}

// The bot is off, so nothing dodges or cuts unless the test does it.
AutoplayScene::Settings Playing(RunRules rules, std::string songKey = {}) {
  AutoplayScene::Settings settings;
  settings.bot = false;
  settings.rules = rules;
  settings.songKey = std::move(songKey);
  return settings;
}

// Splits every marked ball on its way, as a flawless player would.
void CutAll(AutoplayScene& scene) {
  Engine::Scene& active = scene.Runtime().ActiveScene();
  // By index, with the count read anew each turn, since a split may add roots to the scene while
  // the loop runs.
  for (std::size_t i = 0; i < active.RootCount(); ++i) {
    Engine::GameObject& root = active.GetRoot(i);
    auto* ball = root.GetComponent<Pelk::Vexlo::CellBall>();
    // A ball already cut can still be listed while its destruction is pending; without this check
    // it could be split and counted twice.
    if (ball && ball->IsSplitable() && !Engine::Runtime::IsBeingDestroyed(root))
      ball->Split(ball->GetTransform().Position());
  }
}

// Gives up after 1800 frames (30 s), so a run that never ends fails instead of hanging. With cut
// set, balls are split right after the frame that made them, far ahead of the figure; without it
// the marked ones all go by as misses.
void PlayToResult(AutoplayScene& scene, bool cut) {
  for (int i = 0; i < 60 * 30 && !scene.DialogShows(); ++i) {
    scene.Frame(sixtieth);
    if (cut) CutAll(scene);
  }
  ASSERT_TRUE(scene.DialogShows());
}

// An obstacle that touches the figure at rest, placed just before it; the frames until it is past.
void HitOnce(AutoplayScene& scene) {
  scene.Place(obstacle_right, 1.0f);
  // At 12 units a second, 20 frames are 4 units: from z 1 through the figure to about -3. That
  // leaves nothing touching when the next one is placed, so each call is one entry and one point
  // of health.
  Frames(scene, 20);
}

// Call it once the dialog shows; the panel is looked up below the settle dialog and taken to be
// there.
const Pelk::Vexlo::ResultPanel& Lines(AutoplayScene& scene) {
  return *scene.Controller().settleDialog->GetGameObject().GetComponentInChildren<Pelk::Vexlo::ResultPanel>();
}

TEST(RunResult, HealthRunOutFailsTheRunTheLabelStopsAtZeroAndNoBallComesBehindTheResult) {
  // Eight slots make a second, so this is 30 s of level, far more than the test plays: the run can
  // end here by health alone.
  AutoplayScene scene(std::vector<float>(8 * 30, 0.0f), Playing(RunRules::For(Difficulty::Hard, false)));
  Frames(scene, 1);
  // Empty slots can bring obstacles of their own, which would upset the count of hits. The frame
  // before lets the scene start first.
  scene.StopSpawner();
  // Hard starts with 3 health, so the third hit brings it to 0.
  for (int hit = 0; hit < 3; ++hit) HitOnce(scene);
  // The result comes 0.3 s after the last point of health.
  Frames(scene, 20);
  ASSERT_TRUE(scene.DialogShows());
  const Pelk::Vexlo::ResultPanel& lines = Lines(scene);
  EXPECT_EQ(lines.endTxt->GetText(), "Failed \u00b7 Hard");
  EXPECT_EQ(scene.Controller().settleDialog->scoreTxt->GetText(), "Score: 0");
  EXPECT_EQ(lines.countsTxt->GetText(), "Cuts 0   Misses 0   Hits 3");
  // With neither a cut nor a miss there is nothing to take a share of, and the accuracy reads 0%
  // with the lowest grade.
  EXPECT_EQ(lines.gradeTxt->GetText(), "Accuracy 0%   Grade F   Best combo 0");
  EXPECT_FALSE(scene.Controller().ballLevel->working);
  // Another touch behind the result: the field goes below 0, the label stays at 0, the run's
  // record is closed.
  HitOnce(scene);
  EXPECT_EQ(scene.Controller().player->health, -1);
  EXPECT_EQ(scene.Controller().healthTxt->GetText(), "0");
  EXPECT_EQ(scene.Controller().run->Summary()->hits, 3);
}

TEST(RunResult, AClearedRunSaysSoWithItsCountsAccuracyAndGrade) {
  AutoplayScene scene(std::vector<float>(8 * 3, 40.0f), Playing(AllMarked(Difficulty::Normal)));
  PlayToResult(scene, true);
  const std::optional<RunSummary>& summary = scene.Controller().run->Summary();
  ASSERT_TRUE(summary);
  EXPECT_EQ(summary->end, RunSummary::End::Cleared);
  EXPECT_GT(summary->cuts, 10);
  EXPECT_EQ(summary->misses, 0);
  // What was possible counts each marked ball that was cut or missed. With no miss it is the cuts
  // alone, so at 10 points a cut, 12 cuts would give 120 possible and a score of 120.
  EXPECT_EQ(summary->possible, summary->cuts * Pelk::Vexlo::VexloScene::split_points);
  EXPECT_EQ(summary->score, summary->possible);
  // Nothing broke the combo, so the longest one is the whole run.
  EXPECT_EQ(summary->bestCombo, summary->cuts);
  EXPECT_EQ(Lines(scene).endTxt->GetText(), "Cleared \u00b7 Normal");
  EXPECT_EQ(Lines(scene).possibleTxt->GetText(), "of " + std::to_string(summary->possible) + " possible");
  EXPECT_EQ(Lines(scene).gradeTxt->GetText(), "Accuracy 100%   Grade S   Best combo " + std::to_string(summary->cuts));
}

TEST(RunResult, NoFailPlaysOnPastNoHealthToTheSongsEndAndSaysNoFail) {
  AutoplayScene scene(std::vector<float>(8 * 4, 40.0f), Playing(AllMarked(Difficulty::Hard, true)));
  Frames(scene, 1);
  // One hit more than Hard's 3 health. The fourth call alone lasts 0.33 s, longer than a failed
  // run waits before its result, so the check below would see the dialog if no-fail did not hold
  // it back.
  for (int hit = 0; hit < 4; ++hit) HitOnce(scene);
  EXPECT_EQ(scene.Controller().player->health, -1);
  EXPECT_FALSE(scene.DialogShows());
  PlayToResult(scene, false);
  EXPECT_EQ(scene.Controller().run->Summary()->end, RunSummary::End::NoFail);
  EXPECT_EQ(Lines(scene).endTxt->GetText(), "No fail \u00b7 Hard");
}

TEST(RunResult, EasyGivesAPointOfHealthBackForEveryEightCutsUpToWhatItStartedWith) {
  // 30 s of beats, as both loops below need enough balls to reach 16 cuts.
  AutoplayScene scene(std::vector<float>(8 * 30, 40.0f), Playing(AllMarked(Difficulty::Easy)));
  Frames(scene, 1);
  Pelk::Vexlo::Player& figure = *scene.Controller().player;
  EXPECT_EQ(figure.health, 8);
  HitOnce(scene);
  EXPECT_EQ(figure.health, 7);
  Pelk::Vexlo::PlayRun& run = *scene.Controller().run;
  // Stops at the eighth cut, or after 20 s if the cuts do not come.
  for (int i = 0; i < 60 * 20 && run.Cuts() < 8; ++i) {
    scene.Frame(sixtieth);
    CutAll(scene);
  }
  EXPECT_EQ(run.Cuts(), 8);
  // The eighth cut gives back the point the obstacle took: 7 + 1.
  EXPECT_EQ(figure.health, 8);
  for (int i = 0; i < 60 * 20 && run.Cuts() < 16; ++i) {
    scene.Frame(sixtieth);
    CutAll(scene);
  }
  // Sixteen cuts have earned two points, but the second finds the health already at 8 and is
  // dropped.
  EXPECT_EQ(figure.health, 8) << "never above the start";
}

TEST(RunResult, TheBestScoreIsKeptPerSongAndDifficultyAndABetterRunIsANewBest) {
  // A key of this run's own, so the file's other songs do not matter.
  const std::string song =
      "run-result-test-" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count());
  const std::vector<float> level(8 * 3, 40.0f);
  std::int32_t best = 0;
  {
    // Each run has a block of its own, so its scene is gone before the next is built, while the
    // scores stay in BestScores for the next run to meet.
    AutoplayScene first(level, Playing(AllMarked(Difficulty::Normal), song));
    PlayToResult(first, false);
    EXPECT_EQ(Lines(first).bestTxt->GetText(), "Best: 0");
    EXPECT_FALSE(Lines(first).newBestTxt->GetGameObject().IsActiveSelf()) << "a first run beats nothing";
  }
  {
    AutoplayScene better(level, Playing(AllMarked(Difficulty::Normal), song));
    PlayToResult(better, true);
    // Kept outside the block, to be compared with the stored record after the scene is gone.
    best = better.Controller().score;
    EXPECT_GT(best, 0);
    EXPECT_EQ(Lines(better).bestTxt->GetText(), "Best: " + std::to_string(best));
    EXPECT_TRUE(Lines(better).newBestTxt->GetGameObject().IsActiveSelf());
  }
  {
    // Another difficulty keeps its own best; a no-fail run never counts against a real one.
    AutoplayScene hard(level, Playing(AllMarked(Difficulty::Hard, true), song));
    PlayToResult(hard, false);
    EXPECT_EQ(Lines(hard).bestTxt->GetText(), "Best: 0");
  }
  const auto record = Pelk::Vexlo::BestScores::Instance().Find(song, "normal");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->bestScore, best);
  // The uncut run and the better one; the no-fail run went into a record of its own, under
  // "hard-nofail".
  EXPECT_EQ(record->plays, 2);
  EXPECT_FLOAT_EQ(record->bestAccuracy, 1.0f);
  EXPECT_TRUE(Pelk::Vexlo::BestScores::Instance().Find(song, "hard-nofail"));
  // Nobody played Hard without no-fail under this key, so there is no record, rather than one with
  // a score of 0.
  EXPECT_FALSE(Pelk::Vexlo::BestScores::Instance().Find(song, "hard"));
}

}  // namespace
