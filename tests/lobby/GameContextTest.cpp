/*
 * Starts the app in a host with a scripted plugin and checks what lives across scene loads and
 * restarts: the GameContext, its blackboard, the sounds and the settings in GameData. App stands
 * for one run; both its scenes call AppObjects::Build, so a later load must not set things up
 * again. GameData and the static blackboard outlive an App, which is why the blackboard is cleared
 * before each test and the restart test empties GameData by hand.
 */
#include "lobby/GameContext.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScriptedPlugin.h"
#include "SettingsFolder.h"
#include "framework/singletons/SimpleGameAudios.h"
#include "lobby/AppObjects.h"
#include "lobby/GameData.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/time/WallClock.h"
#include "platform/host/Host.h"
#include "support/FailingWrites.h"

namespace Pelk::Vexlo {
namespace {

using LobbyTest::Calls;
using LobbyTest::SettingsFolder;
using PelkGame::Framework::SimpleGameAudios;

constexpr const char* lobby = "Vexlo/Scenes/Lobby";
constexpr const char* play = "Vexlo/Scenes/Vexlo";
constexpr float frame = 1.0f / 60.0f;

const Calls app_start = {"PlayerActivity.currentActivity", "Plimsa.loadNativeFFmpeg(activity#1)"};

// One run of the app on a given day of January: the plugin and a host whose two scenes both build
// the app-wide objects, started in one of them and stepped one frame.
class App {
 public:
  App(const char* startScene, int day) {
    for (const char* path : {lobby, play}) {
      runtime.RegisterScene(path, [](Engine::Scene& scene) {
        AppObjects::Build(scene);
        scene.CreateObject("content");
      });
    }
    // The clock is frozen before the first scene loads, because the setup stores the date of the
    // first start.
    runtime.Wall().Freeze(Engine::WallClock::FromLocal({2024, 1, day, 18, 30, 0, 0}));
    Load(startScene);
  }

  void Load(const char* path) {
    runtime.LoadScene(path);
    runtime.Step(frame);
  }

  static SimpleGameAudios& Sounds() { return *SimpleGameAudios::Instance(); }

  // The order of these members matters: the plugin exists before the host and outlives it, and the
  // two references need the host built first.
  LobbyTest::ScriptedPlugin plugin;
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  Engine::HeadlessAudio& audio = host.Audio().Headless();
};

class GameContextTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { SettingsFolder::Prepare(); }
  void SetUp() override {
    SettingsFolder::Reset();
    GameContext::blackboard.RemoveAll();
  }
  void TearDown() override { SettingsFolder::Reset(); }

  // The fallback text tells a missing key from one stored as empty.
  static std::string Stored(std::string_view key) { return GameData::Instance().GetString(key, "(absent)"); }
};

TEST_F(GameContextTest, TheAppSetsUpOnceAndSceneLoadsKeepTheContextAndTheBlackboard) {
  App app(lobby, 10);
  EXPECT_EQ(app.plugin.calls, app_start);
  ASSERT_TRUE(GameContext::IsActive());
  GameContext* context = GameContext::Instance();
  const AndroidNative* native = GameContext::androidNative.get();
  ASSERT_NE(native, nullptr);
  EXPECT_FALSE(App::Sounds().mute);
  EXPECT_TRUE(GameData::Instance().DailyReward());
  EXPECT_EQ(Stored(GameData::key_first_open_date), "1/10/2024 6:30:00 PM");  // on the runtime's clock

  GameContext::blackboard.Put("audio_file", std::string("/music/song.mp3"));
  app.Load(play);
  app.Load(lobby);
  // Loading the lobby a second time in a row covers a reload of the scene already running.
  app.Load(lobby);

  EXPECT_EQ(app.plugin.calls, app_start);
  EXPECT_EQ(GameContext::Instance(), context);
  EXPECT_EQ(GameContext::androidNative.get(), native);
  EXPECT_EQ(GameContext::blackboard.Get<std::string>("audio_file"), "/music/song.mp3");
  // Build ran again for this scene but must leave no second context or sounds object in it.
  EXPECT_EQ(app.runtime.ActiveScene().Find(AppObjects::context_object), nullptr);
  EXPECT_EQ(app.runtime.ActiveScene().Find(AppObjects::sounds_object), nullptr);
}

TEST_F(GameContextTest, WhicheverSceneTheAppStartsInHoldsEverySound) {
  for (const auto& [start, next] : {std::pair{lobby, play}, std::pair{play, lobby}}) {
    SCOPED_TRACE(start);
    // A new host per start scene begins with fresh play counts, so the 1 expected below comes from
    // the single PlayOneShot.
    App app(start, 10);
    app.Load(next);
    for (const std::string_view key : AppObjects::sound_keys) {
      App::Sounds().PlayOneShot(key);
      EXPECT_EQ(app.audio.PlayCount(key), 1) << key;
    }
  }
}

TEST_F(GameContextTest, SoundOffMutesAtOnceAndStaysOffAcrossARestart) {
  {
    // The scope ends the first run before the second begins.
    App first(lobby, 10);
    GameData::Instance().SetSound(false);
    EXPECT_TRUE(App::Sounds().mute);
    App::Sounds().PlayOneShot("hit_2");
    EXPECT_EQ(first.audio.PlayCount("hit_2"), 0);
    // A pause saves the settings, so the switch must be in the file by now.
    first.runtime.SetApplicationPaused(true);
    EXPECT_NE(SettingsFolder::Text().find("\"key_sound\":\"False\""), std::string::npos) << SettingsFolder::Text();
  }
  // Clears the switch from memory, so that the second run can know it from the file alone.
  GameData::Instance().SetupAsEmpty();  // what a new process starts with

  App second(lobby, 11);
  EXPECT_EQ(second.plugin.calls, app_start);
  EXPECT_TRUE(App::Sounds().mute);
  EXPECT_EQ(Stored(GameData::key_daily_reward), "True");  // launched on a later day
  GameData::Instance().SetSound(true);
  App::Sounds().PlayOneShot("hit_2");
  // The count belongs to the second run's host and shows that switching the sound on lifts the
  // mute at once.
  EXPECT_EQ(second.audio.PlayCount("hit_2"), 1);
  second.runtime.Quit();
  second.runtime.Step(frame);
  EXPECT_NE(SettingsFolder::Text().find("\"key_sound\":\"True\""), std::string::npos) << SettingsFolder::Text();
}

TEST_F(GameContextTest, AFailedSaveAtAPauseIsLoggedAndKeepsTheOldFile) {
  App app(lobby, 10);
  // Leaves the app paused, so that the resume below is a change of state and makes the save that
  // fails.
  app.runtime.SetApplicationPaused(true);
  GameData::Instance().SetSound(false);
  const std::string saved = SettingsFolder::Text();
  GameData::Instance().SetDailyReward(false);  // in memory, for the pause's save
  // Started after the setup, so the one line it holds comes from the failed save.
  Engine::LogCapture log;
  {
    const VexloTest::FailingWrites full;
    // The failing writes last for this call alone; the file is read back after they end.
    app.runtime.SetApplicationPaused(false);
  }
  EXPECT_EQ(SettingsFolder::Text(), saved);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("game_data"), std::string::npos) << log.Lines()[0];
}

TEST_F(GameContextTest, AHandEditedSoundSwitchDoesNotStopTheStart) {
  // The switch is stored as True or False, so "yes" is neither, and the sound stays on.
  SettingsFolder::Write(R"({"key_sound":"yes"})");
  App app(lobby, 10);
  EXPECT_FALSE(App::Sounds().mute);
  GameData::Instance().SetSound(false);  // the start went through: the switch is followed
  EXPECT_TRUE(App::Sounds().mute);
}

}  // namespace
}  // namespace Pelk::Vexlo
