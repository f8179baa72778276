/*
 * Plays whole levels with the bot at chosen skills, seeds and rules, then checks its one-line
 * report against what the scene itself counted. AutoplayScene holds the game and the bot;
 * PlayThrough steps it frame by frame until the app quits, and Field picks single numbers out of
 * the report. Slot vectors describe the levels, with eight slots to the second. Several tests
 * compare separate runs, so they depend on equal inputs giving equal play.
 */
#include "play/bot/AutoPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "AutoplayScene.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/widgets/Text.h"
#include "play/SettleDialog.h"

namespace {

using PlayTest::AutoplayScene;

using PlayTest::sixtieth;

// 14 s: a beat every half second from 0.5 s to 5 s and from 7.5 s to 11 s, as built levels space
// them, with 2.5 s between where empty slots may make obstacles, and 3 s to the end so every ball
// reaches the figure before the result.
std::vector<float> FixtureLevel() {
  // Slot k lies at k / 8 seconds: 4 is 0.5 s, 40 is 5 s, 60 is 7.5 s and 88 is 11 s. The loops set
  // 10 and 8 beats, the 18 balls that reports on this level are expected to show.
  std::vector<float> slots(112, 0.0f);
  for (int k = 4; k <= 40; k += 4) slots[static_cast<std::size_t>(k)] = 60.0f;
  for (int k = 60; k <= 88; k += 4) slots[static_cast<std::size_t>(k)] = 60.0f;
  return slots;
}

// Frames until the app quits; jittered frames last 8 to 33 ms.
void PlayThrough(AutoplayScene& scene, bool jitter, int limit = 3000) {
  PlayTest::FrameLengths lengths(jitter, 11);
  // The limit keeps a run that never quits from hanging the test; 3000 frames are 50 s at 60 fps.
  for (int i = 0; i < limit && !scene.HasQuit(); ++i) scene.Frame(lengths.Next());
  // A failure here leaves only this helper; the calling test goes on to its own expectations.
  ASSERT_TRUE(scene.HasQuit());
}

// Returns the whole number that follows a name in the report, so " splits 12" gives 12 for
// "splits". The leading space keeps the name from matching the tail of a longer word. A missing
// field gives -9999, which none of the equality checks here expects.
int Field(const std::string& report, const std::string& name) {
  std::smatch match;
  if (!std::regex_search(report, match, std::regex(" " + name + " (-?[0-9]+)"))) return -9999;
  return std::stoi(match[1]);
}

TEST(AutoPlayer, AtFullSkillItCutsEveryMarkedBallAndTakesNoHitAt60FpsAndUnderJitteredFrames) {
  for (const bool jitter : {false, true}) {
    SCOPED_TRACE(jitter ? "jittered frames" : "60 fps");
    AutoplayScene scene(FixtureLevel(), {});
    PlayThrough(scene, jitter);
    const Pelk::Vexlo::VexloScene& controller = scene.Controller();
    const std::string report = scene.Bot().Report();
    // Keeps the equalities below from passing on a level with hardly any marked balls.
    EXPECT_GT(scene.MarkedBalls(), 12);
    // The cuts are counted in separate places, by the scene's events, the bot's report and the
    // score at 10 a cut, and they must agree.
    EXPECT_EQ(scene.splitEvents, scene.MarkedBalls()) << report;
    EXPECT_EQ(Field(report, "splits"), scene.MarkedBalls()) << report;
    EXPECT_EQ(Field(report, "missed"), 0) << report;
    EXPECT_EQ(Field(report, "hits"), 0) << report;
    EXPECT_EQ(Field(report, "health"), 5) << report;
    EXPECT_EQ(Field(report, "balls"), 18) << report;
    EXPECT_EQ(controller.settleDialog->scoreTxt->GetText(), "Score: " + std::to_string(10 * scene.MarkedBalls()));
    EXPECT_EQ(Field(report, "score"), 10 * scene.MarkedBalls());
  }
}

TEST(AutoPlayer, AtSkillZeroItCutsNothingAndEveryObstacleHitsUntilTheResultComesEarly) {
  // Beats only: a quarter of the balls on the scene's pick sequence are obstacles.
  std::vector<float> slots(400, 0.0f);
  // Sets 94 beats, slots 4 to 376. A run that ends early must therefore report fewer than 94
  // balls.
  for (std::size_t k = 4; k < 380; k += 4) slots[k] = 60.0f;
  AutoplayScene scene(slots, {.skill = 0.0f});
  PlayThrough(scene, false);
  const std::string report = scene.Bot().Report();
  EXPECT_EQ(scene.splitEvents, 0);
  EXPECT_EQ(Field(report, "splits"), 0) << report;
  EXPECT_EQ(Field(report, "health"), 0) << report;
  EXPECT_EQ(Field(report, "hits"), 5) << report;
  EXPECT_LT(Field(report, "balls"), 94) << "the result before the level's end: " << report;
}

// Cuts a marked ball in flight in its frame's update, where the bot's sticks cut them, once.
class CutInFrame : public Engine::Component {
 public:
  explicit CutInFrame(std::uint64_t frame) : frame(frame) {}
  bool cut = false;

 protected:
  void Update() override {
    // Acts in exactly one frame, so the frame number has to be known beforehand from an identical
    // run.
    if (GetRuntime().Time().FrameCount() != frame) return;
    Engine::Scene& active = GetRuntime().ActiveScene();
    for (std::size_t i = 0; i < active.RootCount() && !cut; ++i) {
      auto* ball = active.GetRoot(i).GetComponent<Pelk::Vexlo::CellBall>();
      // Roots without the ball component give null; balls that are unmarked or have already died
      // are passed over as well.
      if (ball == nullptr || !ball->IsSplitable() || ball->died) continue;
      ball->Split(ball->GetTransform().Position());
      // Also ends the loop, so at most one ball is cut.
      cut = true;
    }
  }

 private:
  std::uint64_t frame;
};

TEST(AutoPlayer, ACutInTheFrameTheDialogShowsIsInTheSplitsAsInTheScore) {
  // At skill 0 the health runs out while marked balls are still in flight, and none is cut.
  std::vector<float> slots(400, 0.0f);
  for (std::size_t k = 4; k < 380; k += 4) slots[k] = 60.0f;
  // A first run only finds the number of the frame in which the dialog appears. The second run
  // repeats it with the same slots and options, and the cutter strikes in that frame.
  const auto dialogFrame = [&slots] {
    AutoplayScene scene(slots, {.skill = 0.0f});
    for (int i = 0; i < 3000 && !scene.DialogShows(); ++i) scene.Frame(sixtieth);
    return scene.Runtime().Time().FrameCount();
  }();

  AutoplayScene scene(slots, {.skill = 0.0f});
  scene.Frame(sixtieth);
  auto& cutter = scene.Runtime().CreateObject("cutter").AddComponent<CutInFrame>(dialogFrame);
  while (!scene.DialogShows() && !scene.HasQuit()) scene.Frame(sixtieth);
  // Confirms that adding the cutter did not shift the dialog to another frame, which would make
  // the cut prove nothing.
  ASSERT_EQ(scene.Runtime().Time().FrameCount(), dialogFrame);
  ASSERT_TRUE(cutter.cut) << "no marked ball in flight as the dialog came";
  PlayThrough(scene, false);
  const std::string report = scene.Bot().Report();
  // The bot cuts nothing at skill 0, so the 10 points come from the cutter's single ball.
  EXPECT_EQ(scene.Controller().settleDialog->scoreTxt->GetText(), "Score: 10");
  EXPECT_EQ(Field(report, "score"), 10) << report;
  EXPECT_EQ(Field(report, "splits"), 1) << report;
}

TEST(AutoPlayer, TheSameSeedPlaysTheSameRunAndAnotherSeedOtherChoices) {
  const auto run = [](std::uint32_t seed) {
    AutoplayScene scene(FixtureLevel(), {.skill = 0.5f, .seed = seed});
    PlayThrough(scene, false);
    return scene.Bot().Report();
  };
  const std::string first = run(7);
  EXPECT_EQ(run(7), first);
  bool differs = false;
  // Another seed could by chance end in the same report, so up to three are tried and one
  // difference is enough.
  for (std::uint32_t seed = 8; seed <= 10 && !differs; ++seed) differs = run(seed) != first;
  EXPECT_TRUE(differs);
  // The full-skill test requires at least 13 marked balls on this level; half skill has to fall
  // short of that.
  EXPECT_LT(Field(first, "splits"), 13) << first;
}

TEST(AutoPlayer, ReportsOneLineOnStandardOutputOneSecondAfterTheDialogThenQuits) {
  AutoplayScene scene(FixtureLevel(), {});
  int frames = 0;
  while (!scene.DialogShows() && frames++ < 3000) scene.Frame(sixtieth);
  ASSERT_TRUE(scene.DialogShows());
  // Capturing starts only once the dialog shows, so the text compared below is what was printed
  // from then on.
  testing::internal::CaptureStdout();
  // Behind the dialog the game runs at half speed; the second is the player's.
  for (int i = 0; i < 59; ++i) scene.Frame(sixtieth);
  EXPECT_FALSE(scene.Bot().HasReported());
  EXPECT_FALSE(scene.HasQuit());
  // The sixtieth frame completes the second; one more leaves room for a floating-point sum that
  // ends just short of it.
  scene.Frame(sixtieth);
  scene.Frame(sixtieth);
  const std::string out = testing::internal::GetCapturedStdout();
  EXPECT_TRUE(scene.HasQuit());
  // regex_match has to cover the whole output, so a second line or any stray text fails it too.
  EXPECT_TRUE(std::regex_match(
      out, std::regex("autoplay: balls 18 splits [0-9]+ missed 0 hits 0 score [0-9]+ health 5 sync median "
                      "[-+][0-9]+\\.[0-9] ms p99 [0-9]+\\.[0-9] ms \\(n [0-9]+\\) result cleared difficulty normal\n")))
      << out;
}

TEST(AutoPlayer, TheLineEndsInHowTheRunEndedAndItsDifficulty) {
  using Difficulty = Pelk::Vexlo::PlayerSettings::Difficulty;
  std::vector<float> slots(400, 0.0f);
  for (std::size_t k = 4; k < 380; k += 4) slots[k] = 60.0f;
  struct Case {
    Difficulty difficulty;
    bool noFail;
    float skill;
    const char* end;
  };
  // Both cases play at skill 0 and take hits. Without noFail the run ends as failed; with it the
  // run goes on to the level's end.
  const Case cases[] = {{Difficulty::Hard, false, 0.0f, " result failed difficulty hard"},
                        {Difficulty::Easy, true, 0.0f, " result nofail difficulty easy"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.end);
    AutoplayScene scene(slots, {.skill = c.skill, .rules = Pelk::Vexlo::RunRules::For(c.difficulty, c.noFail)});
    // 400 slots last 50 s, which the default 3000 frames would only just span, so the run that
    // cannot fail gets 60 s.
    PlayThrough(scene, false, 60 * 60);
    // The report itself carries no line break, unlike the printed line, so the difficulty is its
    // very end.
    EXPECT_TRUE(scene.Bot().Report().ends_with(c.end)) << scene.Bot().Report();
  }
}

}  // namespace
