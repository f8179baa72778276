#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "JniFixture.h"
#include "PointerClick.h"
#include "ScriptedPlugin.h"
#include "SettingsFolder.h"
#include "SongFixture.h"
#include "level/LevelData.h"
#include "lobby/GameContext.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbySceneBuilder.h"
#include "lobby/PlayHandOver.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/host/Host.h"
#include "platform/java/JavaCalls.h"
#include "play/VexloScene.h"
#include "play/VexloSceneBuilder.h"
#include "support/TempDir.h"

namespace JniTest {
namespace {

namespace fs = std::filesystem;
namespace Java = Engine::Java;
using Pelk::Vexlo::GameContext;
using Pelk::Vexlo::LobbyScene;
using Pelk::Vexlo::LobbySceneBuilder;
using Pelk::Vexlo::PlayHandOver;
using Pelk::Vexlo::VexloScene;
using Pelk::Vexlo::VexloSceneBuilder;

constexpr float frame = 0.1f;
// Long enough for the polls, the conversion, the analysis of a 4 s song and the play scene's delay.
constexpr int max_frames = 600;
constexpr const char* picked_uri = "content://media/external/audio/media/41";

// What the game did on its way from the pick to the song's start, and what it left behind.
struct Trip {
  std::vector<std::string> calls;
  std::vector<std::string> lines;
  std::shared_ptr<Pelk::Vexlo::LevelData> level;
  std::vector<std::uint8_t> cache;
  bool musicStarted = false;
  bool convertedLeft = true;
};

// The song, the picked file and the folder the conversion writes to.
class Songs {
 public:
  Songs() {
    VexloTest::WriteWav(wav.string(), 22050, 1, VexloTest::TestSong(22050, 1, 4.0));
    VexloTest::WriteFileBytes(picked.string(), {'I', 'D', '3'});
    fs::create_directory(converted);
  }

  VexloTest::TempDir dir;
  fs::path wav = dir.Path() / "source.wav";
  fs::path picked = dir.Path() / "Song.mp3";
  fs::path converted = dir.Path() / "converted";
  // Where the converter of either environment leaves the song: named after the picked file.
  fs::path convertedWav = converted / "Song.wav";
};

// From a fresh start: a click on select music, frames of 0.1 s until the play scene has started
// the song, the app sent to the background and back, and the play scene's end.
Trip Travel(const std::function<std::vector<std::string>()>& pluginCalls, const fs::path& convertedWav) {
  LobbyTest::SettingsFolder::Reset();
  GameContext::blackboard.RemoveAll();
  const fs::path levels = Engine::DataFolders::PrivateData() / "levels";
  fs::remove_all(levels);
  Trip trip;
  {
    const Engine::LogCapture log;
    Engine::Host host;
    Engine::Runtime& runtime = host.GetRuntime();
    LobbySceneBuilder::Register(runtime);
    VexloSceneBuilder::Register(runtime);
    runtime.LoadScene(LobbySceneBuilder::path);
    runtime.Step(frame);
    const auto* lobby = runtime.FindObject(LobbySceneBuilder::controller_name)->GetComponent<LobbyScene>();
    LobbyTest::ClickOn(runtime, *lobby->selectMusicBtn, frame);
    const auto playing = [&runtime] {
      const Engine::GameObject* play = runtime.FindObject(VexloSceneBuilder::controller_name);
      const auto* scene = play ? play->GetComponent<VexloScene>() : nullptr;
      return scene && scene->audioPlayer && scene->audioPlayer->IsPlaying();
    };
    for (int i = 0; i < max_frames && !playing(); ++i) {
      runtime.Monotonic().Advance(std::chrono::milliseconds(100));
      runtime.Step(frame);
    }
    trip.musicStarted = playing();
    runtime.SetApplicationPaused(true);
    runtime.SetApplicationPaused(false);
    trip.level = GameContext::blackboard.Get<std::shared_ptr<Pelk::Vexlo::LevelData>>(PlayHandOver::key_level_data);
    runtime.DestroyAllObjects();
    trip.lines = log.Lines();
  }
  trip.calls = pluginCalls();
  if (fs::is_directory(levels)) {
    for (const fs::directory_entry& entry : fs::directory_iterator(levels))
      trip.cache = VexloTest::ReadFileBytes(entry.path().string());
  }
  trip.convertedLeft = fs::exists(convertedWav);
  return trip;
}

class LobbyOverJni : public JniFixture {
 protected:
  static void SetUpTestSuite() { LobbyTest::SettingsFolder::Prepare(); }
};

TEST_F(LobbyOverJni, PickConversionAndLevelBuildReachThePlaySceneAsOverTheRegistry) {
  const Songs songs;

  // The registry's scripted plugin, answering as the Java stand-ins do: a pick ready at the third
  // poll, a conversion done at the third, progress in thirds.
  Trip overRegistry;
  {
    LobbyTest::ScriptedPlugin plugin;
    plugin.statuses = {1, 1, 2};
    plugin.pickedUri = picked_uri;
    plugin.pickedFile = songs.picked.string();
    plugin.results = {0, 0, 1};
    plugin.progress = {1.0f / 3.0f, 2.0f / 3.0f};
    plugin.convertedPath = songs.convertedWav.string();
    fs::copy_file(songs.wav, songs.convertedWav);
    overRegistry = Travel([&plugin] { return plugin.calls; }, songs.convertedWav);
  }

  Java::JavaEnvironment::SetCurrent(environment.get());
  Java::CallStatic(Script(), "pick", std::string(picked_uri), songs.picked.string());
  Java::CallStatic(Script(), "convertWith", songs.wav.string(), songs.converted.string());
  Java::Call(Java::New(Java::FindClass(Java::player_activity_class)), "onCreate");
  const Trip overJni = Travel(PluginCalls, songs.convertedWav);

  ASSERT_TRUE(overJni.musicStarted);
  ASSERT_NE(overJni.level, nullptr);
  EXPECT_GT(overJni.level->total, 0);
  EXPECT_FALSE(overJni.cache.empty());
  EXPECT_FALSE(overJni.convertedLeft) << "the converted WAV is deleted after its analysis";
  EXPECT_EQ(std::count(overJni.calls.begin(), overJni.calls.end(), "SelectAudioActivity.getStatus()"), 3);
  EXPECT_EQ(std::count(overJni.calls.begin(), overJni.calls.end(), "ConvertResult.getResult()"), 3);
  for (const char* call :
       {"Plimsa.loadNativeFFmpeg(activity#1)", "SelectAudioActivity.chooseFile(activity#1)",
        "AudioPlayer.init(activity#1)", "AudioPlayer.start()", "AudioPlayer.pause()", "AudioPlayer.resume()"}) {
    EXPECT_NE(std::find(overJni.calls.begin(), overJni.calls.end(), call), overJni.calls.end()) << call;
  }
  EXPECT_EQ(overJni.calls.back(), "AudioPlayer.stop()");

  // The registry notes field reads and the result object's release, which Java cannot see, and
  // calls the result object's class ConvertTask.
  std::vector<std::string> expected;
  for (std::string call : overRegistry.calls) {
    if (call.find('(') == std::string::npos || call == "ConvertTask released") continue;
    if (call.starts_with("ConvertTask.")) call.replace(0, std::string("ConvertTask").size(), "ConvertResult");
    expected.push_back(call);
  }
  EXPECT_EQ(overJni.calls, expected);
  EXPECT_EQ(overJni.lines, overRegistry.lines);
  ASSERT_NE(overRegistry.level, nullptr);
  EXPECT_EQ(overJni.level->data, overRegistry.level->data);
  EXPECT_EQ(overJni.level->verstion, overRegistry.level->verstion);
  EXPECT_EQ(overJni.cache, overRegistry.cache);
  EXPECT_EQ(overJni.musicStarted, overRegistry.musicStarted);
  EXPECT_EQ(overJni.convertedLeft, overRegistry.convertedLeft);
}

}  // namespace
}  // namespace JniTest
