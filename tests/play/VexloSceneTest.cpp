/*
 * Exercises the controller of the play scene through whole runs: start, scoring, hits, the end of
 * the level, replay, pause and the song. The fixture puts a song and a level on the shared
 * blackboard and registers a small scene that Build wires from hand-made parts. A test loads it
 * with Open, then dispatches split and completion events or sets the figure's health, and moves
 * the frozen clock and the game time forward together, frame by frame. What the player would
 * notice is read back from the labels, the dialog, the recorded plugin calls and the count of end
 * sounds.
 */
#include "lobby/PlayHandOver.h"
#include "play/VexloScene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "PlayScene.h"
#include "ScriptedPlugin.h"
#include "SpawnerScene.h"
#include "framework/toolkit/Creater.h"
#include "level/LevelReader.h"
#include "lobby/GameContext.h"
#include "lobby/GameData.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/core/math/Random.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"
#include "play/SettleDialog.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using Engine::GameObject;
using Pelk::Vexlo::GameContext;
using Pelk::Vexlo::LevelData;
using Pelk::Vexlo::VexloScene;

constexpr auto frame = 1000000us / 60;
const std::string song = "/music/song.wav";

// The controller with what it drives, as the scene wires them: the spawner, the figure, the two
// labels, the dialog (inactive, with its replay button and score text) and a maker of score hints.
class ControllerTest : public testing::Test {
 protected:
  // Only registers the scene; nothing is built before Open. A test that wants another palyDelay,
  // initialHealth or blackboard entry must therefore set it before calling Open.
  void SetUp() override {
    Runtime().Monotonic().Freeze(Engine::MonotonicClock::TimePoint(std::chrono::hours(100)));
    Engine::Random::InitState(3);
    // The settings a new player starts with.
    Pelk::Vexlo::GameData::Instance().SetupAsEmpty();
    Runtime().RegisterScene(std::string(Pelk::Vexlo::PlayHandOver::play_scene), [this](Engine::Scene&) { Build(); });
    GameContext::blackboard.Put(Pelk::Vexlo::PlayHandOver::key_audio_file, song);
    // Ten seconds of slots, a beat every second from 0.5 s on: the level is not over within a test.
    std::vector<float> slots(80, 0.0f);
    // Beats fall on slots 4, 12, ..., 76, ten in all, which is the total the progress label shows.
    // A slot lasts 0.125 s, so slot 4 is at 0.5 s.
    for (std::size_t i = 4; i < slots.size(); i += 8) slots[i] = 1.0f;
    auto level = std::make_shared<LevelData>();
    level->SetLevel(slots);
    GameContext::blackboard.Put(Pelk::Vexlo::PlayHandOver::key_level_data, level);
  }

  void TearDown() override { GameContext::blackboard.RemoveAll(); }

  // Runs at every load of the play scene, a replay included, and points controller and hints at
  // the new objects. A reference taken from the old controller must not be used after a reload.
  void Build() {
    const auto parts = PlayTest::MakeSpawner(Runtime(), {}, std::make_shared<Engine::Material>(),
                                             std::make_shared<Engine::Material>());
    parts.level->palyDelay = palyDelay;
    Pelk::Vexlo::Player& figure = PlayTest::MakeFigure(Runtime());
    GameObject& labels = Runtime().CreateObject("labels");
    auto& progress = labels.CreateChild("progress").AddComponent<Engine::UI::Text>();
    auto& health = labels.CreateChild("health").AddComponent<Engine::UI::Text>();
    GameObject& dialogObject = Runtime().CreateObject("dialog");
    auto& dialog = dialogObject.AddComponent<Pelk::Vexlo::SettleDialog>();
    dialog.replayBtn = dialogObject.CreateChild("replay").AddComponent<Engine::UI::Button>();
    dialog.scoreTxt = dialogObject.CreateChild("score").AddComponent<Engine::UI::Text>();
    // Starts hidden, so the tests can take an active dialog as the sign that the result is being
    // shown.
    dialogObject.SetActive(false);
    hints = &Runtime().CreateObject("hints").AddComponent<PelkGame::Creater>();
    // The template builds an empty object, as these tests only count the hints.
    hints->template_propotype = std::make_shared<Engine::ObjectTemplate>("hint", [](GameObject&) {});

    controller = &Runtime().CreateObject("controller").AddComponent<VexloScene>();
    controller->initialHealth = initialHealth;
    controller->cellInfoTxt = progress;
    controller->healthTxt = health;
    controller->player = figure;
    controller->ballLevel = *parts.level;
    controller->settleDialog = dialog;
    controller->scoreHintCreator = *hints;
  }

  // Loads the scene and runs its first frame, in which the controller starts.
  void Open() {
    Runtime().LoadScene(Pelk::Vexlo::PlayHandOver::play_scene);
    Frames(1);
  }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) {
      // The clock moves before the step, so that the frame sees both kinds of time advanced by the
      // same amount.
      Runtime().Monotonic().Advance(frame);
      Runtime().Step(std::chrono::duration<float>(frame).count());
    }
  }
  // Frames for that much game time at a time scale of 1.
  void For(std::chrono::milliseconds time) { Frames(static_cast<int>(time / frame)); }

  Engine::Runtime& Runtime() { return scene.Runtime(); }
  Pelk::Vexlo::SettleDialog& Dialog() { return *controller->settleDialog; }
  std::string ScoreText() { return Dialog().scoreTxt->GetText(); }
  // Counts exact matches, arguments included, among the calls recorded since the list was last
  // cleared.
  int Calls(const std::string& call) const {
    return static_cast<int>(std::count(plugin.calls.begin(), plugin.calls.end(), call));
  }
  // More than one end sound would mean that a run was settled twice.
  int Ends() { return scene.Audio().PlayCount("end"); }

  // Declared before the scene, so the plugin exists when the scene is made and is still there
  // while the scene is torn down.
  LobbyTest::ScriptedPlugin plugin;
  PlayTest::PlayScene scene;
  float palyDelay = PlayTest::SpawnerScene::delay;
  int initialHealth = 5;
  VexloScene* controller = nullptr;
  PelkGame::Creater* hints = nullptr;
};

TEST_F(ControllerTest, StartsWithFullHealthNoProgressAndTheTimeScaleBackAt1) {
  // Half speed is what a finished run leaves behind, as the next test shows, so a new run has to
  // undo it.
  Runtime().Time().SetTimeScale(0.5f);
  Open();
  EXPECT_EQ(controller->player->health, 5);
  EXPECT_EQ(controller->healthTxt->GetText(), "5");
  EXPECT_EQ(controller->cellInfoTxt->GetText(), "0/10");
  EXPECT_FLOAT_EQ(Runtime().Time().TimeScale(), 1.0f);
  EXPECT_FALSE(Dialog().GetGameObject().IsActiveSelf());
  EXPECT_EQ(controller->levelStatus, VexloScene::level_playing);
}

TEST_F(ControllerTest, ThreeSplitsScore30OnTheDialogALaterSplitCountsButLeavesTheText) {
  Open();
  for (int i = 0; i < 3; ++i) Pelk::Vexlo::SplitEvt::Dispatch();
  EXPECT_EQ(controller->score, 30);
  EXPECT_EQ(hints->GetGameObject().ChildCount(), 3u);

  Pelk::Vexlo::LevelCompleteEvt::Dispatch();
  // 1.25 s and then 1.35 s after the completion lie on either side of the 1.3 s at which the
  // dialog is due.
  For(1250ms);
  EXPECT_FALSE(Dialog().GetGameObject().IsActiveSelf()) << "1 s to the settling, then 0.3 s to the dialog";
  For(100ms);
  ASSERT_TRUE(Dialog().GetGameObject().IsActiveSelf());
  EXPECT_EQ(ScoreText(), "Score: 30");
  EXPECT_EQ(Ends(), 1);
  EXPECT_FLOAT_EQ(Runtime().Time().TimeScale(), 0.5f);

  Pelk::Vexlo::SplitEvt::Dispatch();
  Pelk::Vexlo::LevelCompleteEvt::Dispatch();
  // At the halved time scale these 3 s are 1.5 s of game time, still more than the 1.3 s that a
  // second settling would need to show itself.
  For(3000ms);
  EXPECT_EQ(controller->score, 40);
  EXPECT_EQ(hints->GetGameObject().ChildCount(), 4u);
  EXPECT_EQ(ScoreText(), "Score: 30");
  EXPECT_EQ(Ends(), 1);
}

TEST_F(ControllerTest, TwoQuickHitsPastZeroHealthShowTheDialogOnceWithOneEnd) {
  Open();
  auto& figure = *controller->player;
  figure.SetHealth(1);
  figure.SetHealth(0);
  For(100ms);
  // The second hit lands 100 ms into the 300 ms wait. The checks at 250 and 350 ms show that the
  // wait is not started again, which would move the dialog to 400 ms.
  figure.SetHealth(-1);
  EXPECT_EQ(controller->healthTxt->GetText(), "-1");
  EXPECT_EQ(controller->levelStatus, VexloScene::level_failed);
  For(150ms);
  EXPECT_FALSE(Dialog().GetGameObject().IsActiveSelf());
  For(100ms);
  EXPECT_TRUE(Dialog().GetGameObject().IsActiveSelf());
  For(1000ms);
  EXPECT_EQ(ScoreText(), "Score: 0");
  EXPECT_EQ(Ends(), 1);
}

TEST_F(ControllerTest, NoHealthAtStartFailsTheLevelAndShowsTheDialogAfter300Ms) {
  initialHealth = 0;
  Open();
  EXPECT_EQ(controller->healthTxt->GetText(), "0");
  For(250ms);
  EXPECT_FALSE(Dialog().GetGameObject().IsActiveSelf());
  For(100ms);
  EXPECT_TRUE(Dialog().GetGameObject().IsActiveSelf());
  EXPECT_EQ(ScoreText(), "Score: 0");
  EXPECT_EQ(Ends(), 1);
}

TEST_F(ControllerTest, TheSongStartsOnceWhenTheSpawnerAsksEvenWithNoDelay) {
  const struct {
    float delay;
    std::chrono::milliseconds before;
  } cases[] = {{0.0f, 0ms}, {1e-7f, 0ms}, {2.0f, 1950ms}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.delay);
    plugin.calls.clear();
    palyDelay = c.delay;
    Open();
    // With 0 ms this runs no frame at all.
    For(c.before);
    // Without a delay the song may already start in the frame that Open runs, so silence is only
    // expected where there is time before it.
    if (c.before > 0ms) {
      EXPECT_EQ(Calls("AudioPlayer.start()"), 0);
    }
    For(100ms);
    EXPECT_EQ(Calls("AudioPlayer.setFile(\"" + song + "\")"), 1);
    EXPECT_EQ(Calls("AudioPlayer.start()"), 1);
    // Long enough for a repeated start to show up in the count.
    For(3000ms);
    EXPECT_EQ(Calls("AudioPlayer.start()"), 1);
  }
}

TEST_F(ControllerTest, PauseAndResumeOfTheAppReachTheSong) {
  Open();
  For(2100ms);
  // Clears the calls that started the song, so the list compared below holds nothing but the pause
  // and the resume.
  plugin.calls.clear();
  Runtime().SetApplicationPaused(true);
  Runtime().SetApplicationPaused(false);
  EXPECT_EQ(plugin.calls, (LobbyTest::Calls{"AudioPlayer.pause()", "AudioPlayer.resume()"}));
}

TEST_F(ControllerTest, ReplayStopsTheOldSongAndListenersBeforeTheNewControllerStartsItsOwn) {
  Open();
  For(2100ms);
  Pelk::Vexlo::SplitEvt::Dispatch();
  Pelk::Vexlo::LevelCompleteEvt::Dispatch();
  For(1400ms);
  ASSERT_TRUE(Dialog().GetGameObject().IsActiveSelf());
  plugin.calls.clear();

  Dialog().replayBtn->onClick.Invoke();
  Frames(1);
  // Comparing the whole list checks the order too: the old player is stopped before the new one is
  // constructed.
  EXPECT_EQ(plugin.calls, (LobbyTest::Calls{"AudioPlayer.stop()", "AudioPlayer.<init>()"}));
  EXPECT_EQ(controller->score, 0);
  EXPECT_FLOAT_EQ(Runtime().Time().TimeScale(), 1.0f);
  // controller now points to the rebuilt one, which starts from 0 and so counts just this split.
  Pelk::Vexlo::SplitEvt::Dispatch();
  EXPECT_EQ(controller->score, 10);
  For(2100ms);
  EXPECT_EQ(Calls("AudioPlayer.start()"), 1);
}

TEST_F(ControllerTest, WithoutALevelOnTheBlackboardTheFallbackLevelIsPlayed) {
  Pelk::Vexlo::LevelReader reader;
  reader.Open((Engine::DataFolders::Assets() / VexloScene::fallback_level_file).string());
  LevelData fallback;
  fallback.SetLevel(reader.ReadData());
  // Guards the test itself: with a total of 0 the comparisons below would say nothing about a
  // level being played.
  ASSERT_GT(fallback.total, 0);
  GameContext::blackboard.Remove(Pelk::Vexlo::PlayHandOver::key_level_data);
  Open();
  const std::string progress = controller->cellInfoTxt->GetText();
  EXPECT_TRUE(progress.ends_with("/" + std::to_string(fallback.total))) << progress;
  EXPECT_EQ(controller->ballLevel->total, fallback.total);
}

TEST_F(ControllerTest, AQuickStartsCountOfBallsEndsTheRunAfterThatBallAndShowsTheResult) {
  // The ten-beat level; a count below 1 or past its beats plays it whole.
  const std::pair<std::int32_t, int> cases[] = {{3, 3}, {1, 1}, {0, 10}, {-3, 10}, {10, 10}, {500, 10}};
  plugin.songPlaying = false;  // the spawner's clock alone
  for (const auto& [count, balls] : cases) {
    SCOPED_TRACE(count);
    GameContext::blackboard.Put(Pelk::Vexlo::PlayHandOver::key_play_cells, count);
    Open();
    EXPECT_EQ(controller->ballLevel->total, balls);
    EXPECT_EQ(controller->cellInfoTxt->GetText(), "0/" + std::to_string(balls));
    if (balls == 10) continue;
    // Beat n (from 0) is at 0.5 + n s; the run ends past that slot, then settles 1.3 s later.
    For(std::chrono::milliseconds(500 + 1000 * (balls - 1) + 200));
    EXPECT_EQ(controller->ballLevel->created, balls);
    EXPECT_FALSE(Dialog().GetGameObject().IsActiveSelf());
    // This span covers the 1.3 s to the dialog and also the level's next beat, 0.8 s away, so a
    // ball made beyond the count would be noticed.
    For(1500ms);
    EXPECT_TRUE(Dialog().GetGameObject().IsActiveSelf()) << "the result follows the last ball";
    EXPECT_EQ(controller->ballLevel->created, balls) << "no ball after the count";
  }
}

TEST_F(ControllerTest, WithNoLevelAtAllOneLineSaysWhyAndOnlyTheWayBackRemains) {
  GameContext::blackboard.Remove(Pelk::Vexlo::PlayHandOver::key_level_data);
  // An empty asset folder takes the fallback level away as well, after the blackboard's level has
  // been removed.
  VexloTest::TempDir emptyAssets;
  VexloTest::ScopedEnv assets(Engine::DataFolders::assetVariable, emptyAssets.Path().string());
  Engine::LogCapture log;
  Open();
  For(3000ms);
  // Only lines that mention VexloScene are counted, so other parts may log their own messages.
  const auto said = std::count_if(log.Lines().begin(), log.Lines().end(),
                                  [](const std::string& line) { return line.find("VexloScene") != std::string::npos; });
  EXPECT_EQ(said, 1);
  EXPECT_TRUE(Dialog().GetGameObject().IsActiveSelf());
  EXPECT_EQ(ScoreText(), "No level to play");
  EXPECT_FALSE(Dialog().replayBtn->GetGameObject().IsActiveSelf());
  EXPECT_TRUE(controller->player->gameUI->backBtn->GetGameObject().IsActiveInHierarchy());
  EXPECT_EQ(Calls("AudioPlayer.start()"), 0);
  // No run took place, so there is no end sound even though the dialog is up.
  EXPECT_EQ(Ends(), 0);
}

}  // namespace
