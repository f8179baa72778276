/*
 * Runs the lobby through scripted picks, clicks, key and pad presses and dropped files, one
 * simulated frame at a time, and checks where it ends up. Song picks are driven by a table: a row
 * scripts the plugin and the files, a press starts the pick, frames are stepped until the play
 * scene or a toast, and then the logs, the plugin's calls, the files and the blackboard are
 * compared with the row. The blackboard, the game data and the folder of cached levels outlive a
 * single lobby, so the fixture clears them between tests. Separate tests cover pacing, dialog,
 * exit, quick starts, sound, privacy, toasts and time scale.
 */
#include "lobby/LobbyScene.h"
#include "lobby/PlayHandOver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "../level/WavFixture.h"
#include "LobbyFixture.h"
#include "PlayStandIn.h"
#include "PointerClick.h"
#include "ScriptedPlugin.h"
#include "SettingsFolder.h"
#include "framework/events/EventCentre.h"
#include "framework/events/Listener.h"
#include "level/AttackFile.h"
#include "level/LevelFile.h"
#include "lobby/GameContext.h"
#include "lobby/GameData.h"
#include "lobby/LobbySceneBuilder.h"
#include "lobby/SoundEvt.h"
#include "lobby/Toast.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/FileReplacement.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/time/WallClock.h"
#include "platform/host/Host.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/ProgressBar.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/Toggle.h"
#include "support/TempDir.h"

namespace Pelk::Vexlo {
namespace {

namespace fs = std::filesystem;
using LobbyTest::Lobby;
using LobbyTest::SettingsFolder;
using LobbyTest::WriteBeatSong;

// Wait advances the monotonic clock by 100 ms written out on its own, so a change here has to be
// made there too, or game time and clock drift apart.
constexpr float frame = 0.1f;
// Long enough for every road of a short song: polls, conversion polls and the analysis.
constexpr int max_frames = 300;

// Gives a test a clean start. The settings folder is prepared once for the suite and reset around
// each test, because the blackboard and the settings would otherwise carry one test's values into
// the next.
class LobbySceneTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { SettingsFolder::Prepare(); }
  void SetUp() override {
    SettingsFolder::Reset();
    GameContext::blackboard.RemoveAll();
    // A level cached by an earlier test would turn the next pick of the same URI into a cache hit,
    // and the analysis under test would not run.
    fs::remove_all(Engine::DataFolders::PrivateData() / "levels");
  }
  void TearDown() override { SettingsFolder::Reset(); }
};

// Two blocks of silence: a wav that can be read but has no beat to find, for the road that ends in
// "Unsupported audio".
void WriteSilentSong(const std::string& path) {
  const VexloTest::WavFormat format;
  VexloTest::WriteWav(path, format, VexloTest::Join({VexloTest::SilentBlock(format), VexloTest::SilentBlock(format)}));
}

// A missing file gives nullopt instead of an exception, so the result compares directly with
// RoadCase::cacheSize. An empty file gives 0, which is a different answer from no file.
std::optional<std::uintmax_t> SizeOf(const std::string& path) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

// How a case closes the loading dialog.
enum class Close { never, button, escape, padB, padBack };

// Game time and the monotonic clock moving together, in frames of 0.1 s of wall time.
void Wait(Lobby& lobby, double seconds) {
  // Rounding matters because 0.1f is slightly more than 0.1: 3.0 / frame is just under 30, and a
  // plain cast would make it 29 frames. A wait shorter than half a frame steps nothing.
  for (int i = 0; i < static_cast<int>(std::lround(seconds / frame)); ++i) {
    // The clock moves before the step, so the frame already sees the new time.
    lobby.runtime.Monotonic().Advance(std::chrono::milliseconds(100));
    lobby.runtime.Step(frame);
  }
}

// One row of the table below: what the plugin and the files look like before the press, and what
// must be true once the pick has ended. The rows fill the fields by position, so a new field
// belongs at the end with a default, or the rows shift.
struct RoadCase {
  const char* name;
  // Changes the plugin's script and the files before the press.
  std::function<void(LobbyTest::ScriptedPlugin& plugin, const VexloTest::TempDir& dir, const std::string& cache)>
      prepare;
  // Compared with the full list of toasts, so a row with null also fails when an unexpected toast
  // shows. Not looked at when play is true.
  const char* toast;  // null: none
  // Whether the road reaches the play scene. The two flags after it say whether the analysis was
  // started and whether convertToWav was called, even if that call then failed.
  bool play;
  bool analysed;
  bool converted;
  // The cache's size afterwards; none: no cache file.
  std::optional<std::uintmax_t> cacheSize;
  // True where converted.wav must still exist at the end. PickOgg writes that file before the
  // press, so a road that never converts, or whose conversion fails, leaves it lying there; a road
  // that takes it over has to remove it.
  bool convertedLeft = false;
  // Handed to the lobby fixture's throwOn before the press; empty in the rows that need no such
  // failure.
  const char* throwOn = "";
  int presses = 1;
  // The start of a line the road must log.
  const char* logs = "go to play ...";
  Close close = Close::never;
  // The dialog is closed once this line was logged, after the frame that logged it.
  const char* closeAfter = "";
};

// The level the beat song gives: 12 slots behind the version.
constexpr std::uintmax_t beat_cache = 4 + 12 * 4;

// Sets up a pick that needs converting. The picked file holds four bytes and no music, since the
// song the analysis reads is converted.wav, written here in advance as what the conversion will
// have produced.
void PickOgg(LobbyTest::ScriptedPlugin& plugin, const VexloTest::TempDir& dir) {
  plugin.pickedFile = dir.File("Song.ogg");
  VexloTest::WriteBytes(plugin.pickedFile, {'O', 'g', 'g', 'S'});
  plugin.convertedPath = dir.File("converted.wav");
  WriteBeatSong(plugin.convertedPath);
}

// Sets up a wav pick. No file is written at convertedPath, so the check on the converted file
// expects it to be absent at the end.
void PickWav(LobbyTest::ScriptedPlugin& plugin, const VexloTest::TempDir& dir, const char* name = "Song.wav") {
  plugin.pickedFile = dir.File(name);
  WriteBeatSong(plugin.pickedFile);
  plugin.convertedPath = dir.File("converted.wav");
}

// An ogg pick in which the named plugin call throws. The ogg is chosen because its road goes
// through both the picker's and the converter's calls.
void Failing(LobbyTest::ScriptedPlugin& plugin, const VexloTest::TempDir& dir, const char* call) {
  PickOgg(plugin, dir);
  plugin.failingCall = call;
}

// A level cache as a game that kept no attacks left it: an earlier case's side file goes.
void CacheOf(const std::string& cache, std::vector<std::uint8_t> bytes) {
  // SetUp deletes the levels folder, so it may not exist yet when a row writes its cache.
  fs::create_directories(fs::path(cache).parent_path());
  VexloTest::WriteBytes(cache, bytes);
  fs::remove(Pelk::Vexlo::AttackFile::PathFor(cache));
}

// A song whose analysis takes four engine frames.
constexpr std::size_t long_song_frames = 40;

// The rows are read by the road test further down. Judging by them, a pick status of 1 means keep
// polling, 2 a file and 3 none; a conversion result of 0 means keep polling, 1 done and 2 failed.
// The lambdas run only when the test calls prepare, after the lobby has been built.
const std::vector<RoadCase> road_cases = {
    {"cache hit",
     [](auto& plugin, auto& dir, auto& cache) {
       PickOgg(plugin, dir);
       // 12 bytes: the version's 4 and two slots of 4. The row expects 12 again afterwards, so a
       // hit must not rewrite the cache, and converted.wav stays because no conversion ran.
       CacheOf(cache, {1, 0, 0, 0, 0, 0, 0x80, 0x3f, 0, 0, 0, 0});
       // As the game caches a level: its attacks beside it (here none for its one beat).
       const Pelk::Vexlo::LevelData level = Pelk::Vexlo::LevelFile::Read(cache);
       Pelk::Vexlo::AttackFile::Write(cache, level, Pelk::Vexlo::LevelAttacks(level, {std::nullopt}));
     },
     nullptr, true, false, false, 12, true, "", 1, "decode level data from level file"},
    {"fully supported wav", [](auto& plugin, auto& dir, auto&) { PickWav(plugin, dir); }, nullptr, true, true, false,
     beat_cache},
    {"ogg converted", [](auto& plugin, auto& dir, auto&) { PickOgg(plugin, dir); }, nullptr, true, true, true,
     beat_cache},
    {"conversion polled until final",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       // Three polls without an outcome before the final one, so a road that took the first answer
       // as final would fail here.
       plugin.results = {0, 0, 0, 1};
       plugin.statuses = {1, 1, 2};
     },
     nullptr, true, true, true, beat_cache},
    {"pick status 3",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       // The picker is polled once more after the first 1, and then reports that there is no file.
       // The road ends before any conversion, which leaves converted.wav in place.
       plugin.statuses = {1, 3};
     },
     "Not get music file", false, false, false, std::nullopt, true},
    {"conversion result 2",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       // The toast carries the short reason, while the log line expected below also names the file
       // and the detail.
       plugin.results = {0, 2};
     },
     "Can not convert audio.\nnot an audio file", false, false, true, std::nullopt, true, "", 1,
     "the conversion failed: not an audio file: Song.ogg: Invalid data found when processing input"},
    {"no beats",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       // Replaces the beat song PickOgg wrote. The conversion succeeds and the analysis starts,
       // but nothing may be cached, and the converted file has to go all the same.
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
       // Checked before the picker opens: the test expects no chooseFile call and no dialog for
       // this row.
       plugin.loadSucceeds = false;
     },
     "Ffmpeg is not loaded.", false, false, false, std::nullopt, true},
    {"no native bridge",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       plugin.loadSucceeds = false;  // what the bridge's absence amounts to
       GameContext::androidNative.reset();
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
    {"a plugin without the conversion's progress",
     [](auto& plugin, auto& dir, auto&) {
       // Progress is only for show, so unlike the getResult row this one must still reach the play
       // scene. The two results of 0 keep the conversion pending for some polls.
       Failing(plugin, dir, "ConvertTask.getProgress");
       plugin.results = {0, 0, 1};
     },
     nullptr, true, true, true, beat_cache},
    {"cache of 0 bytes",
     [](auto& plugin, auto& dir, auto& cache) {
       PickWav(plugin, dir);
       // Exists but holds nothing. The file being there must not count as a hit, and the new level
       // has to replace it: 0 bytes before, 52 after.
       CacheOf(cache, {});
     },
     nullptr, true, true, false, beat_cache},
    {"cache of 3 bytes",
     [](auto& plugin, auto& dir, auto& cache) {
       PickWav(plugin, dir);
       // Shorter than the 4 bytes of the version.
       CacheOf(cache, {1, 0, 0});
     },
     nullptr, true, true, false, beat_cache},
    {"cache of 4 bytes",
     [](auto& plugin, auto& dir, auto& cache) {
       PickWav(plugin, dir);
       // A whole version with no slot behind it, so there is no level to play and the song is
       // analysed. The dialog test further down plays a cache of 8 bytes, one slot more.
       CacheOf(cache, {1, 0, 0, 0});
     },
     nullptr, true, true, false, beat_cache},
    // Not 4 + 4n bytes: cut short or damaged, so its slots are no level's; made anew, not played.
    {"a torn cache of 4 + 4 x 2 + 2 bytes",
     [](auto& plugin, auto& dir, auto& cache) {
       PickWav(plugin, dir);
       CacheOf(cache, {1, 0, 0, 0, 0, 0, 0x80, 0x3f, 0, 0, 0, 0, 0, 0});
     },
     nullptr, true, true, false, beat_cache, false, "", 1, "unreadable level cache, analysing again"},
    {"a failing cache write",
     [](auto& plugin, auto& dir, auto&) {
       // The song is played although its level could not be saved, so this row expects play
       // together with no cache file. It also changes the URI, which moves the level file away
       // from the path prepare was given.
       PickOgg(plugin, dir);
       // The cache's name fits, its temporary file's name ("<name>.tmp") is too long.
       plugin.pickedUri = "content://media/" + std::string(250, 's');
     },
     nullptr, true, true, true, std::nullopt, false, "", 1, "could not write the level cache"},
    {"the picked path handed back as the converted one",
     [](auto& plugin, auto& dir, auto&) {
       PickWav(plugin, dir, "Song.WAV");
       // The road deletes a converted file once it has used it. Here that path is the player's own
       // song, which must survive.
       plugin.convertedPath = plugin.pickedFile;
     },
     nullptr, true, true, true, beat_cache, true},
    {"a 24-bit wav converted",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       plugin.pickedFile = dir.File("Deep.wav");
       // Overwrites nothing of PickOgg's converted.wav: the deep file is what is picked, the
       // converted one is what gets analysed. A .wav ending alone is not enough to skip the
       // conversion.
       WriteBeatSong(plugin.pickedFile, 24);
     },
     nullptr, true, true, true, beat_cache},
    {"upper-case .WAV converted",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       // Same content as a wav that is taken directly; the upper-case ending alone sends it
       // through the converter.
       plugin.pickedFile = dir.File("Loud.WAV");
       WriteBeatSong(plugin.pickedFile);
     },
     nullptr, true, true, true, beat_cache},
    {"a URI ending in ..",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       // The last part is a step to the parent folder and no name a cache could have, so the pick
       // counts as failed before anything is converted.
       plugin.pickedUri = "content://media/..";
     },
     "Not get music file", false, false, false, std::nullopt, true},
    {"a URI ending in /",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       // Nothing follows the last slash, so there is no name for the level file.
       plugin.pickedUri = "content://media/songs/";
     },
     "Not get music file", false, false, false, std::nullopt, true},
    {"a double press", [](auto& plugin, auto& dir, auto&) { PickOgg(plugin, dir); }, nullptr, true, true, true,
     beat_cache, false, "", 2},
    // A close before the saved level is read (the picker open, or the frame the dialog says it reads)
    // leaves the cache as it was.
    {"the dialog closed (Escape) while the picker is open, a cache waiting",
     [](auto& plugin, auto& dir, auto& cache) {
       PickOgg(plugin, dir);
       // Keeps the picker open for further polls, so the close comes after the first status of 1
       // while the cache has not been touched.
       plugin.statuses = {1, 1, 2};
       CacheOf(cache, {1, 0, 0, 0, 0, 0, 0x80, 0x3f, 0, 0, 0, 0});
     },
     nullptr, false, false, false, 12, true, "", 1, "", Close::escape, "select file status 1"},
    {"the dialog closed (Escape) while the saved level is read",
     [](auto& plugin, auto& dir, auto& cache) {
       PickOgg(plugin, dir);
       CacheOf(cache, {1, 0, 0, 0, 0, 0, 0x80, 0x3f, 0, 0, 0, 0});
       // As the game caches a level: its attacks beside it (here none for its one beat).
       const Pelk::Vexlo::LevelData level = Pelk::Vexlo::LevelFile::Read(cache);
       Pelk::Vexlo::AttackFile::Write(cache, level, Pelk::Vexlo::LevelAttacks(level, {std::nullopt}));
     },
     nullptr, false, false, false, 12, true, "", 1, "", Close::escape, "select file status 2"},
    {"the dialog closed (Cancel) mid-conversion",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       // The conversion is still pending when Cancel is pressed. No toast may show, and the test
       // expects the convert task to be released.
       plugin.results = {0, 0, 0, 1};
       plugin.progress = {0.2f};
     },
     nullptr, false, false, true, std::nullopt, true, "", 1, "", Close::button, "start convert audio to wav"},
    {"the dialog closed (Cancel) mid-analysis",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       // At 10 of its 40 frames per engine frame the analysis is still running one frame after its
       // first log line, which is when the dialog is closed. No cache may be left behind and the
       // converted file must be gone.
       WriteBeatSong(plugin.convertedPath, 16, long_song_frames);
     },
     nullptr, false, true, true, std::nullopt, false, "", 1, "", Close::button, "start create level"},
    {"the dialog closed (pad B) mid-analysis of a picked wav",
     [](auto& plugin, auto& dir, auto&) {
       PickWav(plugin, dir);
       // The analysis reads the picked file itself here, so ending it early must not delete that
       // file.
       WriteBeatSong(plugin.pickedFile, 16, long_song_frames);
     },
     nullptr, false, true, false, std::nullopt, false, "", 1, "", Close::padB, "start create level"},
    {"the dialog closed (pad Back) mid-analysis",
     [](auto& plugin, auto& dir, auto&) {
       PickOgg(plugin, dir);
       WriteBeatSong(plugin.convertedPath, 16, long_song_frames);
     },
     nullptr, false, true, true, std::nullopt, false, "", 1, "", Close::padBack, "start create level"},
};

// Closes the dialog by the given way and lets the lobby handle it before returning, because the
// caller checks IsBusy at once.
void CloseDialog(Lobby& lobby, Close close) {
  Engine::Input& input = lobby.runtime.GetInput();
  switch (close) {
    case Close::never: return;
    // Returns before the step below, so Click has to deliver the press by itself.
    case Close::button: return lobby.Click(*lobby.Controller()->loadingCloseBtn);
    case Close::escape: input.Push(Engine::InputEvent::Key{Engine::KeyCode::Escape}); break;
    case Close::padB: input.Push(Engine::InputEvent::PadButton{0, Engine::GamepadButton::B}); break;
    case Close::padBack: input.Push(Engine::InputEvent::PadButton{0, Engine::GamepadButton::Back}); break;
  }
  lobby.runtime.Step(frame);
}

// The desktop's pacing takes the phone's road, line for line and to the same level, with each poll
// one frame after the last.
TEST_F(LobbySceneTest, WithoutThePhonesPacingEachWaitIsOneFrame) {
  // What one run left behind, kept so that the paced and the unpaced run can be compared. Frames
  // count from 1, the first step after the press; played stays -1 if the play scene is not
  // reached.
  struct Road {
    std::vector<std::string> lines;
    // The frames (from the press) of the polls and of the hand-over to the play scene.
    std::vector<int> polls;
    int analysisFrames = 0;
    int played = -1;
    std::vector<std::uint8_t> cache;
  };
  // One folder for both, so the lines name the same files.
  const VexloTest::TempDir dir;
  // Runs the same pick from press to play scene, with the phone's pacing or without it.
  const auto take = [&dir](bool paced) {
    Lobby lobby(paced);
    PickOgg(lobby.plugin, dir);
    // Replaces the short song with one of 40 frames, long enough for the analysis to spread over
    // several engine frames.
    WriteBeatSong(lobby.plugin.convertedPath, 16, long_song_frames);
    lobby.plugin.statuses = {1, 1, 2};
    lobby.plugin.results = {0, 0, 1};
    const std::string cache = LobbyScene::FindLevelFileWithUri(lobby.plugin.pickedUri);
    // Both runs use the same URI. Without this the second would find the first one's level and
    // skip the conversion and the analysis.
    fs::remove(cache);
    lobby.Controller()->OnSelectMusic();
    Road road;
    int analysisStart = -1;
    for (int i = 1; i <= max_frames && !lobby.InPlay(); ++i) {
      // The counts before the step tell which calls and lines belong to this frame.
      const std::size_t before = lobby.lines.size();
      const std::size_t callsBefore = lobby.plugin.calls.size();
      lobby.runtime.Step(frame);
      for (std::size_t call = callsBefore; call < lobby.plugin.calls.size(); ++call) {
        const std::string& text = lobby.plugin.calls[call];
        if (text.find(".getStatus(") != std::string::npos || text.find(".getResult(") != std::string::npos)
          road.polls.push_back(i);
      }
      for (std::size_t line = before; line < lobby.lines.size(); ++line) {
        const std::string& text = lobby.lines[line];
        if (text == "start create level") analysisStart = i;
        if (text == "go to play ...") {
          road.played = i;
          // Counts both ends: a start in frame 25 and the play in frame 29 make 5 frames.
          road.analysisFrames = i - analysisStart + 1;
        }
      }
    }
    road.lines = lobby.lines;
    road.cache = VexloTest::ReadBytes(cache);
    return road;
  };
  const Road paced = take(true);
  const Road desktop = take(false);
  EXPECT_EQ(desktop.lines, paced.lines);
  EXPECT_EQ(desktop.cache, paced.cache);
  ASSERT_FALSE(desktop.cache.empty());
  // Three pick polls, then the conversion's first look at once and two polls more.
  EXPECT_EQ(paced.polls, (std::vector<int>{5, 10, 15, 15, 20, 25}));
  EXPECT_EQ(desktop.polls, (std::vector<int>{1, 2, 3, 3, 4, 5}));
  // Ten of the song's frames a frame; the desktop's budget is time, which a loaded machine may
  // spread over more frames, so only its road's end follows from its polls.
  EXPECT_EQ(paced.analysisFrames, 5);
  // Works out to one claim: the analysis starts in the frame of the last conversion poll, however
  // many frames it then takes.
  EXPECT_EQ(desktop.played, desktop.polls.back() + desktop.analysisFrames - 1);
}

// Takes each row of the table through a lobby of its own. An ASSERT that fails ends the whole test
// and leaves the later rows unrun, while an EXPECT lets them go on.
TEST_F(LobbySceneTest, TheRoadOfAPickEndsInThePlaySceneOrInItsToast) {
  for (const RoadCase& c : road_cases) {
    SCOPED_TRACE(c.name);
    // GoogleTest calls SetUp once for the test, not once for a row, so the blackboard and the
    // caches are cleared here again.
    SetUp();
    // Declared before the lobby and so destroyed after it: the song files are still there while
    // the lobby shuts down.
    const VexloTest::TempDir dir;
    Lobby lobby;
    const std::string cache = LobbyScene::FindLevelFileWithUri(lobby.plugin.pickedUri);
    c.prepare(lobby.plugin, dir, cache);
    // Looked up a second time because prepare may have changed the URI. The first path served to
    // plant a cache under the default URI.
    const std::string levelFile = LobbyScene::FindLevelFileWithUri(lobby.plugin.pickedUri);
    lobby.throwOn = c.throwOn;
    // Two presses come with no frame between them, so the second must already find the lobby busy.
    for (int i = 0; i < c.presses; ++i) lobby.Controller()->OnSelectMusic();
    // The dialog shows right after the press, before any frame, unless the converter check fails
    // or the picker cannot be opened.
    const bool picking = lobby.plugin.loadSucceeds && lobby.plugin.failingCall != "Plimsa.isLoadSucceed" &&
                         lobby.plugin.failingCall != "SelectAudioActivity.chooseFile";
    EXPECT_EQ(lobby.DialogShown(), picking);
    // Without the check for an empty closeAfter, a row that closes nothing would match the first
    // line logged and stop its run early.
    lobby.RunPick([&] { return *c.closeAfter && lobby.LoggedStart(c.closeAfter); });
    if (c.close != Close::never) {
      ASSERT_TRUE(lobby.Controller()->IsBusy());
      CloseDialog(lobby, c.close);
      EXPECT_FALSE(lobby.Controller()->IsBusy());
      EXPECT_TRUE(lobby.Logged("loading closed"));
      EXPECT_TRUE(lobby.Toasts(LobbySceneBuilder::exit_hint_name).empty()) << "the close pressed the exit too";
      // Escape and the pad's Back are also the exit's keys. Had the close counted as a first exit
      // press, the next one could quit the app.
      EXPECT_TRUE(lobby.Controller()->firstClick);
      // The lobby's routines ended: nothing more happens, however long the lobby waits.
      const std::size_t calls = lobby.plugin.calls.size();
      Wait(lobby, 3.0);
      EXPECT_EQ(lobby.plugin.calls.size(), calls);
      if (lobby.InPlay()) {
        ADD_FAILURE() << "the pick went on after the close";
        continue;
      }
      // A conversion that was started must give its task back when the dialog closes, and none may
      // be released where none was started.
      EXPECT_EQ(lobby.Called("ConvertTask released"), c.converted);
    }
    lobby.throwOn.clear();

    EXPECT_EQ(lobby.InPlay(), c.play);
    // A played row must log its line. A row that does not play is checked only if it names a line
    // other than the default, as "go to play ..." cannot be expected of it.
    if (c.play || std::string_view(c.logs) != RoadCase{}.logs) {
      EXPECT_TRUE(lobby.LoggedStart(c.logs)) << c.logs;
    }
    EXPECT_EQ(lobby.Logged("start create level"), c.analysed);
    const auto chooses =
        std::count(lobby.plugin.calls.begin(), lobby.plugin.calls.end(), "SelectAudioActivity.chooseFile(activity#1)");
    // A chooseFile that throws still counts as one call. The count also stays at 1 for the double
    // press.
    EXPECT_EQ(chooses, lobby.plugin.loadSucceeds && lobby.plugin.failingCall != "Plimsa.isLoadSucceed" ? 1 : 0);
    EXPECT_EQ(lobby.Logged("select music ignored: a song is being prepared"), c.presses > 1);
    const bool convertCalled =
        std::find_if(lobby.plugin.calls.begin(), lobby.plugin.calls.end(), [](const std::string& call) {
          return call.starts_with("Plimsa.convertToWav");
        }) != lobby.plugin.calls.end();
    EXPECT_EQ(convertCalled, c.converted);
    EXPECT_EQ(SizeOf(levelFile), c.cacheSize);
    // Looks for temporary files that a cache write left behind. The iterator throws if the folder
    // does not exist, so even a road that writes no cache relies on the folder being there.
    for (const auto& entry : fs::directory_iterator(fs::path(levelFile).parent_path()))
      EXPECT_FALSE(Engine::FileReplacement::IsTemporaryOf(entry.path().filename().string(),
                                                          fs::path(levelFile).filename().string()));
    // Where both paths are the same, the file is the picked song and has to exist whatever
    // convertedLeft says.
    EXPECT_EQ(fs::exists(lobby.plugin.convertedPath),
              c.convertedLeft || lobby.plugin.convertedPath == lobby.plugin.pickedFile);
    EXPECT_TRUE(fs::exists(lobby.plugin.pickedFile));
    if (c.play) {
      const auto level = GameContext::blackboard.Get<std::shared_ptr<LevelData>>(PlayHandOver::key_level_data);
      ASSERT_NE(level, nullptr);
      EXPECT_GT(level->total, 0);
      // The play gets the picked file, not the converted one, which is already deleted by now.
      EXPECT_EQ(GameContext::blackboard.Get<std::string>(PlayHandOver::key_audio_file), lobby.plugin.pickedFile);
      // The play is told whose song it is: the key its cache is named by.
      EXPECT_EQ(PlayHandOver::Identity().contentKey, fs::path(levelFile).stem().string());
    } else {
      EXPECT_FALSE(GameContext::blackboard.Has(PlayHandOver::key_level_data));
      EXPECT_FALSE(GameContext::blackboard.Has(PlayHandOver::key_audio_file));
      EXPECT_FALSE(lobby.DialogShown());
      EXPECT_FALSE(lobby.Controller()->IsBusy());
      EXPECT_EQ(lobby.Toasts(), c.toast ? std::vector<std::string>{c.toast} : std::vector<std::string>{});
    }
    if (c.close != Close::never) {
      SCOPED_TRACE("a new pick after the close");
      // Writes the files and the script again, because the closed pick may have deleted
      // converted.wav and used up part of the plugin's answers.
      c.prepare(lobby.plugin, dir, cache);
      lobby.Controller()->OnSelectMusic();
      EXPECT_TRUE(lobby.DialogShown());
      lobby.RunPick();
      EXPECT_TRUE(lobby.InPlay());
      EXPECT_TRUE(GameContext::blackboard.Has(PlayHandOver::key_level_data));
    }
  }
}

// A drop goes to openFile instead of chooseFile and from then on follows the road of a pick.
// Neither dropped file is written to disk: the song that is played is the one the plugin reports,
// Song.wav.
TEST_F(LobbySceneTest, AFileDroppedOnTheLobbyIsOpenedAsAPickAndOneDroppedWhileBusyIsIgnored) {
  const VexloTest::TempDir dir;
  Lobby lobby;
  PickWav(lobby.plugin, dir);
  // Keeps the pick unfinished while the second file is dropped and the button is pressed.
  lobby.plugin.statuses = {1, 1, 2};
  const std::string dropped = dir.File("dropped.wav");
  const std::string second = dir.File("second.wav");
  lobby.runtime.GetInput().Push(Engine::InputEvent::FileDrop{dropped});
  lobby.runtime.Step(frame);
  EXPECT_TRUE(lobby.DialogShown());
  lobby.runtime.GetInput().Push(Engine::InputEvent::FileDrop{second});
  lobby.runtime.Step(frame);
  EXPECT_TRUE(lobby.Logged("open " + second + " ignored: a song is being prepared"));
  lobby.Controller()->OnSelectMusic();
  EXPECT_TRUE(lobby.Logged("select music ignored: a song is being prepared"));
  lobby.RunPick();

  ASSERT_TRUE(lobby.InPlay());
  const auto opened = [&lobby](const std::string& path) {
    return std::count(lobby.plugin.calls.begin(), lobby.plugin.calls.end(),
                      "SelectAudioActivity.openFile(\"" + path + "\")");
  };
  EXPECT_EQ(opened(dropped), 1);
  EXPECT_EQ(opened(second), 0);
  EXPECT_EQ(std::count_if(lobby.plugin.calls.begin(), lobby.plugin.calls.end(),
                          [](const std::string& call) { return call.starts_with("SelectAudioActivity.chooseFile"); }),
            0);
  // From the answer on, the road of a pick: the plugin's URI and file.
  EXPECT_TRUE(lobby.Logged(lobby.plugin.pickedUri));
  EXPECT_EQ(GameContext::blackboard.Get<std::string>(PlayHandOver::key_audio_file), lobby.plugin.pickedFile);
  EXPECT_EQ(SizeOf(LobbyScene::FindLevelFileWithUri(lobby.plugin.pickedUri)), beat_cache);
}

// The random game is just a quick way out of the lobby. The second step after the drop shows that
// the line is logged once and not again in each frame.
TEST_F(LobbySceneTest, AFileDroppedOutsideTheLobbyIsIgnoredWithALogLine) {
  Lobby lobby;
  lobby.Controller()->OnRandomGame();
  lobby.runtime.Step(frame);
  ASSERT_TRUE(lobby.InPlay());
  lobby.runtime.GetInput().Push(Engine::InputEvent::FileDrop{"/music/song.ogg"});
  lobby.runtime.Step(frame);
  lobby.runtime.Step(frame);
  EXPECT_EQ(
      std::count(lobby.lines.begin(), lobby.lines.end(), "dropped file ignored outside the lobby: /music/song.ogg"), 1);
  EXPECT_TRUE(lobby.InPlay());
  EXPECT_EQ(std::count_if(lobby.plugin.calls.begin(), lobby.plugin.calls.end(),
                          [](const std::string& call) { return call.starts_with("SelectAudioActivity"); }),
            0);
}

// The counterpart of the test before. The pick may fail with its own toast, but the line for drops
// outside the lobby must not appear.
TEST_F(LobbySceneTest, AFileDroppedOnTheLobbyIsNotTurnedAway) {
  Lobby lobby;
  lobby.plugin.statuses = {3};
  lobby.runtime.GetInput().Push(Engine::InputEvent::FileDrop{"/music/song.ogg"});
  lobby.runtime.Step(frame);
  lobby.RunPick();
  EXPECT_FALSE(lobby.LoggedStart("dropped file ignored"));
  EXPECT_EQ(lobby.Toasts(), std::vector<std::string>{"Not get music file"});
}

using Seen = std::vector<std::pair<std::string, float>>;

// Presses select music and keeps each new reading of the dialog until the play scene is there.
Seen StagesUntilPlay(Lobby& lobby) {
  // The first reading is taken straight after the press, before any frame.
  lobby.Controller()->OnSelectMusic();
  Seen seen{lobby.Stage()};
  for (int i = 0; i < max_frames && !lobby.InPlay(); ++i) {
    lobby.runtime.Step(frame);
    // Equal readings in a row are kept once, so the result does not depend on how many frames a
    // stage lasts. Once the play scene is there the dialog is no longer read.
    if (!lobby.InPlay() && lobby.Stage() != seen.back()) seen.push_back(lobby.Stage());
  }
  EXPECT_TRUE(lobby.InPlay());
  return seen;
}

// Compares the readings exactly. That works with floats because shares such as 10 / 40 = 0.25 and
// 30 / 40 = 0.75 have exact binary values.
TEST_F(LobbySceneTest, TheDialogSaysWhatIsHappeningAndItsBarFollowsTheConversionThenTheAnalysis) {
  const VexloTest::TempDir dir;
  {
    SCOPED_TRACE("converted and analysed");
    Lobby lobby;
    PickOgg(lobby.plugin, dir);
    WriteBeatSong(lobby.plugin.convertedPath, 16, long_song_frames);
    // Four pending results, matched by the four progress values below, so each share gets a poll
    // in which it can show.
    lobby.plugin.results = {0, 0, 0, 0, 1};
    lobby.plugin.progress = {-1.0f, 0.25f, 0.5f, 1.0f};
    // An unknown share (-1) leaves the bar empty; the analysis counts 10 of its 40 frames each frame.
    EXPECT_EQ(StagesUntilPlay(lobby), (Seen{{LobbyScene::waiting_text, -1.0f},
                                            {LobbyScene::converting_text, 0.0f},
                                            {LobbyScene::converting_text, 0.25f},
                                            {LobbyScene::converting_text, 0.5f},
                                            {LobbyScene::converting_text, 1.0f},
                                            {LobbyScene::analysing_text, 0.25f},
                                            {LobbyScene::analysing_text, 0.5f},
                                            {LobbyScene::analysing_text, 0.75f},
                                            {LobbyScene::analysing_text, 1.0f}}));
  }
  {
    SCOPED_TRACE("a saved level");
    Lobby lobby;
    PickOgg(lobby.plugin, dir);
    // One slot and no attacks beside it. The level is still read from the cache, so neither the
    // converting nor the analysing text may come up.
    CacheOf(LobbyScene::FindLevelFileWithUri(lobby.plugin.pickedUri), {1, 0, 0, 0, 0, 0, 0x80, 0x3f});
    EXPECT_EQ(StagesUntilPlay(lobby), (Seen{{LobbyScene::waiting_text, -1.0f}, {LobbyScene::reading_text, -1.0f}}));
  }
}

// Clicks the same exit button twice, first with the dialog up and then after closing it. The
// second click proves that the first was held back by the dialog and did not just miss the button.
TEST_F(LobbySceneTest, WhileTheDialogShowsTheLobbyBehindItCannotBePressed) {
  Lobby lobby;
  lobby.plugin.statuses = {0};  // the picker stays open
  lobby.Controller()->OnSelectMusic();
  ASSERT_TRUE(lobby.DialogShown());
  // The exit button lies outside the dialog's panel.
  const auto& exit =
      *lobby.runtime.ActiveScene().Find(LobbySceneBuilder::exit_name)->GetComponent<Engine::UI::Button>();
  lobby.Click(exit);
  EXPECT_TRUE(lobby.Toasts(LobbySceneBuilder::exit_hint_name).empty());
  EXPECT_TRUE(lobby.Controller()->IsBusy());

  lobby.Click(*lobby.Controller()->loadingCloseBtn);
  ASSERT_FALSE(lobby.DialogShown());
  lobby.Click(exit);
  EXPECT_EQ(lobby.Toasts(LobbySceneBuilder::exit_hint_name).size(), 1u);
}

// Walks the menu with the keys alone, first to start a song and then again while it is being
// prepared.
TEST_F(LobbySceneTest, TheArrowsAndEnterWorkTheLobbysButtonsAndNothingWhileASongIsPrepared) {
  Lobby lobby;
  lobby.plugin.statuses = {0};  // the picker stays open
  // Down and up go into the same frame, so no key is still held when the next tap comes.
  const auto tap = [&lobby](Engine::KeyCode key) {
    lobby.runtime.GetInput().Push(Engine::InputEvent::Key{key, true});
    lobby.runtime.GetInput().Push(Engine::InputEvent::Key{key, false});
    lobby.runtime.Step(frame);
  };
  // The first arrow chooses Select music; right of it, the demo song.
  tap(Engine::KeyCode::DownArrow);
  tap(Engine::KeyCode::RightArrow);
  tap(Engine::KeyCode::Return);
  EXPECT_TRUE(lobby.Controller()->IsBusy());
  EXPECT_TRUE(lobby.Called("SelectAudioActivity.openFile")) << "the demo song opened as a pick";
  // Behind the loading dialog the menu keys do nothing: down and left to Random game, and Enter,
  // would start a play.
  tap(Engine::KeyCode::DownArrow);
  tap(Engine::KeyCode::LeftArrow);
  tap(Engine::KeyCode::Return);
  EXPECT_FALSE(lobby.InPlay());
}

// The limit is strict and is measured on the monotonic clock. Presses 0.5 s apart quit, while
// exactly 1.0 s counts as a new first press, at any time scale.
TEST_F(LobbySceneTest, TwoExitPressesLessThanASecondApartQuit) {
  struct ExitCase {
    const char* name;
    float timeScale;
    std::vector<double> pressesAt;  // seconds from the first press
    bool quits;
    std::size_t hints;  // exit hints shown
    bool wallSetBack = false;
  };
  const ExitCase cases[] = {
      {"0 and 0.5 s", 1.0f, {0.0, 0.5}, true, 1},
      {"0 and 1.5 s: the hint again", 1.0f, {0.0, 1.5}, false, 2},
      {"0 and 1.0 s: a first press again", 0.5f, {0.0, 1.0}, false, 2},
      // At half speed the first ClearExit would run at 2 s; the second hint reschedules it.
      {"0, 1.2 and 2.0 s at half speed", 0.5f, {0.0, 1.2, 2.0}, true, 2},
      {"the wall clock set back between presses", 1.0f, {0.0, 1.5}, false, 2, true},
  };
  for (const ExitCase& c : cases) {
    SCOPED_TRACE(c.name);
    Lobby lobby;
    // Frozen, the clock moves only by the 100 ms Wait adds per frame. Ten frames are then exactly
    // 1000 ms, which the 1.0 s case needs to sit right on the limit.
    lobby.runtime.Monotonic().Freeze(lobby.runtime.Monotonic().Now());
    lobby.runtime.Time().SetTimeScale(c.timeScale);
    double at = 0.0;
    std::size_t hints = 0;
    for (const double press : c.pressesAt) {
      // Waits for the gap since the last press, not for the absolute time: the third press at 2.0
      // s comes 0.8 s after the second at 1.2 s, and so quits.
      Wait(lobby, press - at);
      at = press;
      // Set to the same moment before both presses, so by the wall clock no time passes between
      // them. An exit that measured with it would quit, although 1.5 s have gone by.
      if (c.wallSetBack) lobby.runtime.Wall().Freeze(Engine::WallClock::FromLocal({2020, 1, 1, 0, 0, 0, 0}));
      lobby.Controller()->OnExit();
      lobby.runtime.Step(frame);
      // The press that quits is not counted as a hint, so three presses with a quit at the end
      // give two.
      if (lobby.runtime.HasQuit()) break;
      hints += lobby.Toasts(LobbySceneBuilder::exit_hint_name).empty() ? 0 : 1;
      // The hint goes before the next press, so each one is counted once.
      Wait(lobby, 0.0);
    }
    EXPECT_EQ(lobby.runtime.HasQuit(), c.quits);
    EXPECT_EQ(lobby.Logged("exit"), c.quits);
    EXPECT_EQ(hints, c.hints);
  }
}

// Runs once for each key: the first press shows the hint, the second quits, and there is still a
// single hint on screen.
TEST_F(LobbySceneTest, EscapeAndThePadsBackPressTheExit) {
  for (const Engine::InputEvent& press :
       {Engine::InputEvent(Engine::InputEvent::Key{Engine::KeyCode::Escape}),
        Engine::InputEvent(Engine::InputEvent::PadButton{0, Engine::GamepadButton::Back})}) {
    Lobby lobby;
    for (int i = 0; i < 2; ++i) {
      lobby.runtime.GetInput().Push(press);
      lobby.runtime.Step(frame);
      EXPECT_EQ(lobby.Toasts(LobbySceneBuilder::exit_hint_name).size(), 1u);
      // Both keys are let go whichever was pressed, so the second round is a fresh press and not a
      // key still held down.
      lobby.runtime.GetInput().Push(Engine::InputEvent::Key{Engine::KeyCode::Escape, false});
      lobby.runtime.GetInput().Push(Engine::InputEvent::PadButton{0, Engine::GamepadButton::Back, false});
      lobby.runtime.Step(frame);
    }
    EXPECT_TRUE(lobby.runtime.HasQuit());
  }
}

// Checks the number of balls the random and the custom start hand over. The last check makes sure
// that neither passes on level data, which belongs to a picked song.
TEST_F(LobbySceneTest, TheQuickStartsPutTheirBallCountOnTheBlackboard) {
  Lobby lobby;
  std::set<std::int32_t> counts;
  for (int i = 0; i < 200; ++i) {
    // Set in each round because the lobby scene is loaded anew at the end of the previous one. The
    // upper end is exclusive: {5, 10} gives 5 to 9. With five even chances, 200 draws leave
    // practically no room for missing one.
    lobby.Controller()->randomRange = {5, 10};
    lobby.Controller()->OnRandomGame();
    ASSERT_TRUE(lobby.InPlay());
    counts.insert(GameContext::blackboard.Get<std::int32_t>(PlayHandOver::key_play_cells));
    lobby.runtime.LoadScene(LobbySceneBuilder::path);
  }
  EXPECT_EQ(counts, (std::set<std::int32_t>{5, 6, 7, 8, 9}));

  // 500 is cut to the maximum of 100 and 99 passes unchanged. There is no lower bound: -3 is
  // handed over as it is.
  for (const auto& [text, count] : {std::pair{"500", 100}, std::pair{"-3", -3}, std::pair{"99", 99}}) {
    SCOPED_TRACE(text);
    lobby.Controller()->custom_max_count = 100;
    lobby.Controller()->customCountIf->SetText(text);
    lobby.Controller()->OnCustomGame();
    ASSERT_TRUE(lobby.InPlay());
    EXPECT_EQ(GameContext::blackboard.Get<std::int32_t>(PlayHandOver::key_play_cells), count);
    lobby.runtime.LoadScene(LobbySceneBuilder::path);
  }
  EXPECT_FALSE(GameContext::blackboard.Has(PlayHandOver::key_level_data));
}

TEST_F(LobbySceneTest, AnEmptyOrBadCustomCountChangesNothingAndEmptyShakesTheField) {
  Lobby lobby;
  Engine::UI::InputField& field = *lobby.Controller()->customCountIf;
  // Typing filters what the game's field takes; the lobby reads whatever text it holds.
  field.SetContentType(Engine::UI::InputField::ContentType::Standard);
  field.SetCharacterLimit(0);
  // Empty, digits followed by a letter, a number beyond 32 bits (the largest is 2147483647), and a
  // sign without digits. None may start a game, and only the empty text shakes the field.
  for (const char* text : {"", "12x", "99999999999", "-"}) {
    SCOPED_TRACE(text);
    GameContext::blackboard.RemoveAll();
    field.SetText(text);
    auto& rect = *field.GetComponent<Engine::UI::RectTransform>();
    const Engine::Vector2 rest = rect.AnchoredPosition();
    lobby.Controller()->OnCustomGame();
    bool moved = false;
    for (int i = 0; i < 5; ++i) {
      lobby.runtime.Step(0.05f);
      // Collected over several short steps, because a shake may pass through the resting place in
      // one of them.
      moved = moved || rect.AnchoredPosition().x != rest.x || rect.AnchoredPosition().y != rest.y;
    }
    EXPECT_EQ(moved, std::string(text).empty());
    // Time for the shake to run out. The field must then be exactly where it was, or repeated
    // shakes would push it away bit by bit.
    Wait(lobby, 0.3);
    EXPECT_EQ(rect.AnchoredPosition().x, rest.x);
    EXPECT_EQ(rect.AnchoredPosition().y, rest.y);
    EXPECT_FALSE(lobby.InPlay());
    EXPECT_FALSE(GameContext::blackboard.Has(PlayHandOver::key_play_cells));
  }
}

// The toggle means mute, so it is the reverse of the stored switch: sound off shows as on, and
// turning the toggle off turns the sound on.
TEST_F(LobbySceneTest, TheSoundToggleShowsTheSavedSwitchSilentlyAndStoresItsChanges) {
  GameData::Instance().SetSound(false);
  GameData::Instance().Save();  // the context restores the file when the app starts
  std::vector<bool> events;
  struct Counter {
    std::vector<bool>* events;
    void OnSoundEvt(const SoundEvt* e) { events->push_back(e->on); }
  } counter{&events};
  auto& centre = PelkGame::Framework::EventCentre::Instance();
  // Registered before the lobby is built, so an event sent while the toggle takes over the saved
  // value would be caught.
  centre.AddListener(PelkGame::Framework::Listener<SoundEvt>::Bind<&Counter::OnSoundEvt>(counter));
  {
    Lobby lobby;
    Engine::UI::Toggle& toggle = *lobby.Controller()->audioMulteTg;
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(events.empty());
    toggle.SetIsOn(false);
    EXPECT_TRUE(GameData::Instance().GetSound());
    EXPECT_EQ(events, std::vector<bool>{true});
  }
  // The listener refers to the local counter, so it has to be removed before the counter goes out
  // of scope. The event centre lives on after this test.
  centre.RemoveListener(PelkGame::Framework::Listener<SoundEvt>::Bind<&Counter::OnSoundEvt>(counter));
}

TEST_F(LobbySceneTest, ThePrivacyButtonStartsThePrivacyActivityFromTheCurrentActivity) {
  Lobby lobby;
  // Drops the calls made while the lobby started, so the list below holds the button's calls
  // alone.
  lobby.plugin.calls.clear();
  // The current activity is now number 2. A lobby that had kept the one from its start would pass
  // activity#1 here.
  lobby.plugin.RecreateActivity();
  lobby.Controller()->privacyBtn->onClick.Invoke();
  EXPECT_EQ(lobby.plugin.calls,
            (LobbyTest::Calls{"PlayerActivity.currentActivity", "Intent.<init>()",
                              "Intent.setClass(activity#2, com.tarvo.mobileapp.plimsa.PrivacyActivity)",
                              "PlayerActivity.startActivity(activity#2, intent of "
                              "com.tarvo.mobileapp.plimsa.PrivacyActivity)"}));
}

// Two toasts from one template, one with the template's own duration and one with 0.5 s, so that
// the first is seen to outlast the second.
TEST_F(LobbySceneTest, AToastStaysItsDurationThenFadesAndGoes) {
  Lobby lobby;
  const Engine::ObjectTemplate& message = lobby.Controller()->template_2seconds_bottom_toast;
  Toast* kept = Toast::Show(lobby.runtime, message, "kept");
  Toast* shortOne = Toast::Show(lobby.runtime, message, "short", 0.5f);
  ASSERT_NE(kept, nullptr);
  ASSERT_NE(shortOne, nullptr);
  EXPECT_EQ(kept->duration, LobbySceneBuilder::message_seconds);
  EXPECT_EQ(lobby.Toasts(), (std::vector<std::string>{"kept", "short"}));
  // Taken while the toast exists. After the second wait the toast is gone, and shortOne must not
  // be used any more.
  const Engine::Handle<Engine::UI::CanvasGroup> fading = shortOne->cg;
  // 0.1 s past its duration, the short toast is partly faded but still listed. By 0.9 s in total
  // it is gone.
  Wait(lobby, 0.6);
  EXPECT_LT(fading->Alpha(), 1.0f);
  EXPECT_EQ(lobby.Toasts(), (std::vector<std::string>{"kept", "short"}));
  Wait(lobby, 0.3);
  EXPECT_EQ(lobby.Toasts(), std::vector<std::string>{"kept"});
  // 2.3 s in total, by which the longer toast has run out and faded as well.
  Wait(lobby, 1.4);
  EXPECT_TRUE(lobby.Toasts().empty());
}

// A play may leave the game slowed down. The scale is set to 0.5 and the lobby loaded again; after
// the first frame it must be 1, or the lobby's own animations would run at half speed.
TEST_F(LobbySceneTest, TheLobbySetsTheTimeScaleBackToOne) {
  Lobby lobby;
  lobby.runtime.Time().SetTimeScale(0.5f);
  lobby.runtime.LoadScene(LobbySceneBuilder::path);
  lobby.runtime.Step(frame);
  EXPECT_EQ(lobby.runtime.Time().TimeScale(), 1.0f);
}

}  // namespace
}  // namespace Pelk::Vexlo
