#include "lobby/LobbyScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "../level/WavFixture.h"
#include "ScriptedPlugin.h"
#include "SettingsFolder.h"
#include "framework/events/EventCentre.h"
#include "framework/events/Listener.h"
#include "lobby/AppObjects.h"
#include "lobby/GameContext.h"
#include "lobby/GameData.h"
#include "lobby/LobbySceneBuilder.h"
#include "lobby/SoundEvt.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/host/Host.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "support/TempDir.h"

namespace Pelk::Vexlo {
namespace {

namespace fs = std::filesystem;
using LobbyTest::SettingsFolder;

constexpr const char* play_stand_in = "PlayStandIn";
constexpr float frame = 0.1f;
// Long enough for every road of a short song: polls, conversion polls and the analysis.
constexpr int max_frames = 300;

// The lobby on a headless host with the scripted plugin, and a stand-in for the play scene.
// Log lines are gathered on this thread; a line starting with `throwOn` throws instead.
class Lobby {
 public:
  Lobby() {
    LobbySceneBuilder::Register(runtime);
    runtime.RegisterScene(std::string(LobbyScene::play_scene), [](Engine::Scene& scene) {
      AppObjects::Build(scene);
      scene.CreateObject(play_stand_in);
    });
    runtime.LoadScene(LobbySceneBuilder::path);
    runtime.Step(frame);
  }

  LobbyScene* Controller() const {
    Engine::GameObject* object = runtime.ActiveScene().Find(LobbySceneBuilder::controller_name);
    return object ? object->GetComponent<LobbyScene>() : nullptr;
  }
  bool InPlay() const { return runtime.ActiveScene().Find(play_stand_in) != nullptr; }
  bool DialogShown() const {
    Engine::GameObject* dialog = runtime.ActiveScene().Find(LobbySceneBuilder::loading_name);
    return dialog && dialog->IsActiveSelf();
  }
  // The text of every toast of that name under the canvas.
  std::vector<std::string> Toasts(const char* name = LobbySceneBuilder::message_toast_name) const {
    std::vector<std::string> texts;
    Engine::GameObject* canvas = runtime.ActiveScene().Find("Canvas");
    if (!canvas) return texts;
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
      const Engine::GameObject& child = canvas->GetChild(i);
      if (child.Name() == name && !Engine::Runtime::IsBeingDestroyed(child))
        texts.push_back(child.GetComponentInChildren<Engine::UI::Text>()->GetText());
    }
    return texts;
  }
  bool Logged(const std::string& line) const { return std::find(lines.begin(), lines.end(), line) != lines.end(); }
  bool LoggedStart(std::string_view start) const {
    return std::any_of(lines.begin(), lines.end(),
                       [start](const std::string& line) { return line.starts_with(start); });
  }

  // Steps until the pick has ended (the play scene or the lobby no longer busy).
  void RunPick() {
    for (int i = 0; i < max_frames && !InPlay() && Controller()->IsBusy(); ++i) runtime.Step(frame);
  }

  std::vector<std::string> lines;
  std::string throwOn;
  Engine::ScopedThreadSink sink{[this](Engine::LogLevel, std::string_view line) {
    if (!throwOn.empty() && line.starts_with(throwOn)) throw std::runtime_error("analysis broke down");
    lines.emplace_back(line);
  }};
  LobbyTest::ScriptedPlugin plugin;
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
};

class LobbySceneTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { SettingsFolder::Prepare(); }
  void SetUp() override {
    SettingsFolder::Reset();
    GameContext::blackboard.RemoveAll();
    fs::remove_all(Engine::DataFolders::PrivateData() / "levels");
  }
  void TearDown() override { SettingsFolder::Reset(); }
};

// 12 blocks at 8 kHz mono with beats in blocks 0 and 6.
void WriteBeatSong(const std::string& path, std::int16_t bits = 16) {
  VexloTest::WavFormat format;
  format.bitsPerSample = bits;
  std::vector<std::vector<std::int16_t>> blocks(12, VexloTest::SilentBlock(format));
  for (const auto& [block, decibels] : {std::pair{0, 50.0}, {2, 55.0}, {6, 60.0}, {7, 70.0}})
    blocks[block] = VexloTest::ToneBlock(format, std::pow(10.0, decibels / 20.0));
  VexloTest::WriteWav(path, format, VexloTest::Join(blocks));
}

void WriteSilentSong(const std::string& path) {
  const VexloTest::WavFormat format;
  VexloTest::WriteWav(path, format, VexloTest::Join({VexloTest::SilentBlock(format), VexloTest::SilentBlock(format)}));
}

bool Exists(const std::string& path) {
  std::error_code error;
  return fs::exists(path, error);
}

std::optional<std::uintmax_t> SizeOf(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

struct RoadCase {
  const char* name;
  // Changes the plugin's script and the files before the press.
  std::function<void(LobbyTest::ScriptedPlugin& plugin, const VexloTest::TempDir& dir, const std::string& cache)>
      prepare;
  const char* toast;  // null: none
  bool play;
  bool analysed;
  bool converted;
  // The cache's size afterwards; none: no cache file.
  std::optional<std::uintmax_t> cacheSize;
  bool convertedLeft = false;
  const char* throwOn = "";
  int presses = 1;
  // The start of a line the road must log.
  const char* logs = "go to play ...";
};

// The level the beat song gives: 12 slots behind the version.
constexpr std::uintmax_t beat_cache = 4 + 12 * 4;

void PickOgg(LobbyTest::ScriptedPlugin& plugin, const VexloTest::TempDir& dir) {
  plugin.pickedFile = dir.File("Song.ogg");
  VexloTest::WriteBytes(plugin.pickedFile, {'O', 'g', 'g', 'S'});
  plugin.convertedPath = dir.File("converted.wav");
  WriteBeatSong(plugin.convertedPath);
}

void PickWav(LobbyTest::ScriptedPlugin& plugin, const VexloTest::TempDir& dir, const char* name = "Song.wav") {
  plugin.pickedFile = dir.File(name);
  WriteBeatSong(plugin.pickedFile);
  plugin.convertedPath = dir.File("converted.wav");
}

void Failing(LobbyTest::ScriptedPlugin& plugin, const VexloTest::TempDir& dir, const char* call) {
  PickOgg(plugin, dir);
  plugin.failingCall = call;
}

void CacheOf(const std::string& cache, std::vector<std::uint8_t> bytes) {
  fs::create_directories(fs::path(cache).parent_path());
  VexloTest::WriteBytes(cache, bytes);
}

const std::vector<RoadCase> road_cases = {
    {"cache hit",
     [](auto& plugin, auto& dir, auto& cache) {
       PickOgg(plugin, dir);
       CacheOf(cache, {1, 0, 0, 0, 0, 0, 0x80, 0x3f, 0, 0, 0, 0});
     },
     nullptr, true, false, false, 12, true, "", 1, "decode level data from level file"},
    {"fully supported wav", [](auto& plugin, auto& dir, auto&) { PickWav(plugin, dir); }, nullptr, true, true, false,
     beat_cache},
    {"ogg converted", [](auto& plugin, auto& dir, auto&) { PickOgg(plugin, dir); }, nullptr, true, true, true,
     beat_cache},
    {"conversion polled until final",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       plugin.results = {0, 0, 0, 1};
       plugin.statuses = {1, 1, 2};
     },
     nullptr, true, true, true, beat_cache},
    {"pick status 3",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       plugin.statuses = {1, 3};
     },
     "Not get music file", false, false, false, std::nullopt, true},
    {"conversion result 2",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       plugin.results = {0, 2};
     },
     "Can not convert audio.", false, false, true, std::nullopt, true},
    {"no beats",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       WriteSilentSong(plugin.convertedPath);
     },
     "Unsupported audio", false, true, true, std::nullopt},
    {"a failure escaping the analysis", [](auto& plugin, auto& dir, auto&) { PickOgg(plugin, dir); },
     "Unsupported audio", false, true, true, std::nullopt, false, "totalFrameCount"},
    {"isLoadSucceed throws", [](auto& plugin, auto& dir, auto&) { Failing(plugin, dir, "Plimsa.isLoadSucceed"); },
     "Ffmpeg is not loaded.", false, false, false, std::nullopt, true},
    {"converter not loaded",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       plugin.loadSucceeds = false;
     },
     "Ffmpeg is not loaded.", false, false, false, std::nullopt, true},
    {"chooseFile throws",
     [](auto& plugin, auto& dir, auto&) { Failing(plugin, dir, "SelectAudioActivity.chooseFile"); },
     "Not get music file", false, false, false, std::nullopt, true},
    {"getStatus throws", [](auto& plugin, auto& dir, auto&) { Failing(plugin, dir, "SelectAudioActivity.getStatus"); },
     "Not get music file", false, false, false, std::nullopt, true},
    {"pickedUri throws", [](auto& plugin, auto& dir, auto&) { Failing(plugin, dir, "SelectAudioActivity.pickedUri"); },
     "Not get music file", false, false, false, std::nullopt, true},
    {"getFile throws", [](auto& plugin, auto& dir, auto&) { Failing(plugin, dir, "SelectAudioActivity.getFile"); },
     "Not get music file", false, false, false, std::nullopt, true},
    {"convertToWav throws", [](auto& plugin, auto& dir, auto&) { Failing(plugin, dir, "Plimsa.convertToWav"); },
     "Can not convert audio.", false, false, true, std::nullopt, true},
    {"getResult throws", [](auto& plugin, auto& dir, auto&) { Failing(plugin, dir, "ConvertTask.getResult"); },
     "Can not convert audio.", false, false, true, std::nullopt, true},
    {"getPath throws", [](auto& plugin, auto& dir, auto&) { Failing(plugin, dir, "ConvertTask.getPath"); },
     "Can not convert audio.", false, false, true, std::nullopt, true},
    {"cache of 0 bytes",
     [](auto& plugin, auto& dir, auto& cache) {
       PickWav(plugin, dir);
       CacheOf(cache, {});
     },
     nullptr, true, true, false, beat_cache},
    {"cache of 3 bytes",
     [](auto& plugin, auto& dir, auto& cache) {
       PickWav(plugin, dir);
       CacheOf(cache, {1, 0, 0});
     },
     nullptr, true, true, false, beat_cache},
    {"cache of 4 bytes",
     [](auto& plugin, auto& dir, auto& cache) {
       PickWav(plugin, dir);
       CacheOf(cache, {1, 0, 0, 0});
     },
     nullptr, true, true, false, beat_cache},
    {"a failing cache write",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       // The cache's name fits, its temporary file's name ("<name>.tmp") is too long.
       plugin.pickedUri = "content://media/" + std::string(250, 's');
     },
     nullptr, true, true, true, std::nullopt, false, "", 1, "could not write the level cache"},
    {"the picked path handed back as the converted one",
     [](auto& plugin, auto& dir, auto&) {
       PickWav(plugin, dir, "Song.WAV");
       plugin.convertedPath = plugin.pickedFile;
     },
     nullptr, true, true, true, beat_cache, true},
    {"a 24-bit wav converted",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       plugin.pickedFile = dir.File("Deep.wav");
       WriteBeatSong(plugin.pickedFile, 24);
     },
     nullptr, true, true, true, beat_cache},
    {"upper-case .WAV converted",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       plugin.pickedFile = dir.File("Loud.WAV");
       WriteBeatSong(plugin.pickedFile);
     },
     nullptr, true, true, true, beat_cache},
    {"a URI ending in ..",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       plugin.pickedUri = "content://media/..";
     },
     "Not get music file", false, false, false, std::nullopt, true},
    {"a double press", [](auto& plugin, auto& dir, auto&) { PickOgg(plugin, dir); }, nullptr, true, true, true,
     beat_cache, false, "", 2},
};

TEST_F(LobbySceneTest, TheRoadOfAPickEndsInThePlaySceneOrInItsToast) {
  for (const RoadCase& c : road_cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const VexloTest::TempDir dir;
    Lobby lobby;
    const std::string cache = LobbyScene::FindLevelFileWithUri(lobby.plugin.pickedUri);
    c.prepare(lobby.plugin, dir, cache);
    const std::string levelFile = LobbyScene::FindLevelFileWithUri(lobby.plugin.pickedUri);
    lobby.throwOn = c.throwOn;
    for (int i = 0; i < c.presses; ++i) lobby.Controller()->OnSelectMusic();
    lobby.RunPick();
    lobby.throwOn.clear();

    EXPECT_EQ(lobby.InPlay(), c.play);
    EXPECT_TRUE(!c.play || lobby.LoggedStart(c.logs)) << c.logs;
    EXPECT_EQ(lobby.Logged("start create level"), c.analysed);
    const auto chooses =
        std::count(lobby.plugin.calls.begin(), lobby.plugin.calls.end(), "SelectAudioActivity.chooseFile(activity#1)");
    EXPECT_EQ(chooses, lobby.plugin.loadSucceeds && lobby.plugin.failingCall != "Plimsa.isLoadSucceed" ? 1 : 0);
    EXPECT_EQ(lobby.Logged("select music ignored: a song is being prepared"), c.presses > 1);
    const bool convertCalled =
        std::find_if(lobby.plugin.calls.begin(), lobby.plugin.calls.end(), [](const std::string& call) {
          return call.starts_with("Plimsa.convertToWav");
        }) != lobby.plugin.calls.end();
    EXPECT_EQ(convertCalled, c.converted);
    EXPECT_EQ(SizeOf(levelFile), c.cacheSize);
    EXPECT_FALSE(Exists(levelFile + ".tmp"));
    EXPECT_EQ(fs::exists(lobby.plugin.convertedPath),
              c.convertedLeft || lobby.plugin.convertedPath == lobby.plugin.pickedFile);
    EXPECT_TRUE(fs::exists(lobby.plugin.pickedFile));
    if (c.play) {
      const auto level = GameContext::blackboard.Get<std::shared_ptr<LevelData>>(LobbyScene::key_level_data);
      ASSERT_NE(level, nullptr);
      EXPECT_GT(level->total, 0);
      EXPECT_EQ(GameContext::blackboard.Get<std::string>(LobbyScene::key_audio_file), lobby.plugin.pickedFile);
    } else {
      EXPECT_FALSE(GameContext::blackboard.Has(LobbyScene::key_level_data));
      EXPECT_FALSE(lobby.DialogShown());
      EXPECT_FALSE(lobby.Controller()->IsBusy());
      EXPECT_EQ(lobby.Toasts(), std::vector<std::string>{c.toast});
    }
  }
}

}  // namespace
}  // namespace Pelk::Vexlo
