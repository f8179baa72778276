/*
 * Takes synthesised songs through the lobby on the desktop plugin, from the pick through
 * conversion and analysis to the play scene, and checks the files, blackboard values and log lines
 * the road leaves. A test points HOME at a temporary folder before it builds a lobby, and the
 * folder for converted WAV files lies in there too. Level caches and the blackboard outlive a
 * lobby: a second lobby over the same caches is how a cache hit is brought about, and tests that
 * want a full analysis remove the caches first.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "PlayStandIn.h"
#include "PointerClick.h"
#include "RealLobby.h"
#include "SettingsFolder.h"
#include "SongFixture.h"
#include "level/AttackFile.h"
#include "lobby/GameContext.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbySceneBuilder.h"
#include "lobby/PlayHandOver.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/host/Host.h"
#include "platform/java/JavaEnvironment.h"
#include "platform/java/JavaRegistry.h"
#include "platform/plugin/DesktopPlugin.h"
#include "platform/plugin/picker/SongBrowser.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ProgressBar.h"
#include "platform/ui/widgets/Text.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace Pelk::Vexlo {
namespace {

namespace fs = std::filesystem;
using LobbyTest::RealLobby;
using LobbyTest::SettingsFolder;

// The level caches in the folder, their side files left out.
std::vector<fs::path> LevelCaches(const fs::path& levels) {
  // The folder must exist, since directory_iterator throws otherwise, so this is called after a
  // pick has written its cache. Paths come in no set order; the callers first check that there is
  // exactly one.
  std::vector<fs::path> caches;
  for (const auto& entry : fs::directory_iterator(levels))
    if (entry.path().extension() == ".data") caches.push_back(entry.path());
  return caches;
}

// A fresh road for a four-second OGG in a home folder of its own: default settings, an empty
// blackboard, no level caches.
struct FourSecondOgg {
  explicit FourSecondOgg(const std::string& name) {
    SettingsFolder::Prepare();
    SettingsFolder::Reset();
    GameContext::blackboard.RemoveAll();
    const std::string wav = (home.Path() / "source.wav").string();
    VexloTest::WriteWav(wav, 44100, 2, VexloTest::TestSong(44100, 2, 4.0));
    song = home.Path() / name;
    // EXPECT, because a fatal ASSERT needs a function that returns void and does not compile in a
    // constructor. The same holds for the helpers below that return a lobby or a path.
    EXPECT_TRUE(VexloTest::EncodeWithFfmpeg(wav, song.string(), {"-c:a", "libvorbis"}));
    levels = Engine::DataFolders::PrivateData() / "levels";
    fs::remove_all(levels);
  }

  // Must stay the first member: homeVariable and converted are built from it, and all three are
  // ready before the constructor's body asks for the settings and data folders. On the way out
  // HOME is given up before the folder it names.
  const VexloTest::TempDir home;
  const VexloTest::ScopedEnv homeVariable{"HOME", home.Path().string()};
  const fs::path converted = home.Path() / "converted";
  fs::path song;
  fs::path levels;
};

TEST(LobbyOnTheDesktopPlugin, AnOggIsConvertedAnalysedAndCachedAndTheSamePickIsACacheHit) {
  const FourSecondOgg road("Beat.ogg");
  const fs::path& converted = road.converted;
  const fs::path& song = road.song;
  const fs::path& levels = road.levels;

  std::shared_ptr<LevelData> first;
  {
    RealLobby lobby(converted);
    lobby.Pick(song);
    ASSERT_TRUE(lobby.InPlay());
    EXPECT_TRUE(lobby.log.Contains("start create level"));
    first = GameContext::blackboard.Get<std::shared_ptr<LevelData>>(PlayHandOver::key_level_data);
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->total, 0);
    EXPECT_EQ(GameContext::blackboard.Get<std::string>(PlayHandOver::key_audio_file), song.string());
  }
  EXPECT_TRUE(fs::is_empty(converted)) << "the converted WAV is deleted after its analysis";
  const std::vector<fs::path> caches = LevelCaches(levels);
  ASSERT_EQ(caches.size(), 1u);
  // Four bytes stand ahead of the slots and each slot takes four, so 32 slots would make a file of
  // 132 bytes.
  EXPECT_EQ(fs::file_size(caches[0]), 4 + 4 * first->data.size());
  // Its attacks beside it, found in the same analysis.
  const AttackFile::Result side = AttackFile::Read(caches[0].string(), *first);
  ASSERT_EQ(side.state, AttackFile::State::whole) << side.reason;
  EXPECT_GT(side.attacks->AttackCount(), 0);

  // Otherwise the level of the first pick would still be there and the comparison below could hold
  // it against itself.
  GameContext::blackboard.RemoveAll();
  RealLobby again(converted);
  again.Pick(song);
  ASSERT_TRUE(again.InPlay());
  EXPECT_FALSE(again.log.Contains("start create level"));
  const auto second = GameContext::blackboard.Get<std::shared_ptr<LevelData>>(PlayHandOver::key_level_data);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->data, first->data);
  EXPECT_EQ(second->verstion, first->verstion);
  EXPECT_EQ(second->total, first->total);
  const auto handed = GameContext::blackboard.Get<std::shared_ptr<const LevelAttacks>>(PlayHandOver::key_level_attacks);
  ASSERT_NE(handed, nullptr);
  EXPECT_EQ(handed->BeatOffsets(), side.attacks->BeatOffsets());
}

TEST(LobbyOnTheDesktopPlugin, ACachedLevelGetsItsAttacksFromTheSongAloneAndACacheCutShortIsMadeAnew) {
  const FourSecondOgg road("Attacks.ogg");
  const auto pick = [&] {
    GameContext::blackboard.RemoveAll();
    auto lobby = std::make_unique<RealLobby>(road.converted);
    lobby->Pick(road.song);
    EXPECT_TRUE(lobby->InPlay());
    return lobby;
  };
  const auto handed = [] {
    // The second argument is the answer for a missing key, which is a proper outcome here: a level
    // may be handed over without attacks.
    return GameContext::blackboard.Get<std::shared_ptr<const LevelAttacks>>(PlayHandOver::key_level_attacks, nullptr);
  };
  pick();
  const std::vector<fs::path> caches = LevelCaches(road.levels);
  ASSERT_EQ(caches.size(), 1u);
  const std::string cache = caches[0].string();
  const std::string sideFile = AttackFile::PathFor(cache);
  // The files as the first analysis wrote them. What a case destroys and the road makes again has
  // to come back byte for byte, which works because the same song gives the same result.
  const std::vector<std::uint8_t> levelBytes = VexloTest::ReadFileBytes(cache);
  const std::vector<std::uint8_t> sideBytes = VexloTest::ReadFileBytes(sideFile);

  struct Case {
    const char* name;
    std::function<void()> change;
    bool wanted;
    const char* logged;  // what the road did
    // True for the last case although attacks are not wanted there, because a full analysis finds
    // them along with the level.
    bool attacksHanded;
  };
  const Case cases[] = {
      {"no side file, attacks not wanted: played at once on the slots", [&] { fs::remove(sideFile); }, false,
       "decode level data from level file", false},
      {"no side file, attacks wanted: found in the song alone", [&] { fs::remove(sideFile); }, true,
       "start finding attacks", true},
      {"a torn side file, attacks wanted", [&] { fs::resize_file(sideFile, sideBytes.size() - 3); }, true,
       "start finding attacks", true},
      {"the cache cut at a whole slot: made anew", [&] { fs::resize_file(cache, levelBytes.size() - 4); }, false,
       "start create level", true},
  };
  // The cases share one folder and their order counts. The first leaves no side file, so
  // fs::remove in the second finds nothing, which it answers with false rather than an exception.
  // The second writes the file anew, and the third needs it there, since resize_file throws on a
  // missing one.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlayerSettings().SetBallsOnAttacks(c.wanted);
    c.change();
    const auto lobby = pick();
    EXPECT_TRUE(lobby->log.Contains(c.logged));
    // The level itself is never analysed twice for its attacks.
    if (std::string(c.logged) != "start create level") {
      EXPECT_FALSE(lobby->log.Contains("start create level"));
    }
    EXPECT_EQ(handed() != nullptr, c.attacksHanded);
    // After the last case this means a rebuilt cache. Cutting 4 bytes takes off exactly one slot
    // and leaves a length of 4 + 4n, so a look at the length's shape alone would not notice the
    // loss.
    EXPECT_EQ(VexloTest::ReadFileBytes(cache), levelBytes);
    if (c.attacksHanded) {
      EXPECT_EQ(VexloTest::ReadFileBytes(sideFile), sideBytes);
    }
  }
}

// A minute of the test song as an OGG in the home folder.
fs::path MinuteOgg(const fs::path& home) {
  // A minute makes 480 analysis frames of an eighth of a second against 32 for the four-second
  // song, which leaves time to see or stop each stage midway.
  const std::string wav = (home / "minute.wav").string();
  VexloTest::WriteWav(wav, 22050, 1, VexloTest::TestSong(22050, 1, 60.0));
  const fs::path song = home / "Minute.ogg";
  EXPECT_TRUE(VexloTest::EncodeWithFfmpeg(wav, song.string(), {"-c:a", "libvorbis"}));
  return song;
}

TEST(LobbyOnTheDesktopPlugin, TheBarFollowsTheConversionThenTheAnalysisFromNothingToTheWhole) {
  SettingsFolder::Prepare();
  SettingsFolder::Reset();
  GameContext::blackboard.RemoveAll();
  const VexloTest::TempDir home;
  const VexloTest::ScopedEnv homeVariable("HOME", home.Path().string());
  fs::remove_all(Engine::DataFolders::PrivateData() / "levels");
  RealLobby lobby(home.Path() / "converted");
  lobby.Pick(MinuteOgg(home.Path()));
  ASSERT_TRUE(lobby.InPlay());

  std::vector<float> converting;
  std::vector<float> analysing;
  for (const auto& [text, fill] : lobby.seen) {
    if (text == LobbyScene::converting_text) converting.push_back(fill);
    if (text == LobbyScene::analysing_text) analysing.push_back(fill);
  }
  ASSERT_FALSE(converting.empty());
  ASSERT_FALSE(analysing.empty());
  EXPECT_EQ(lobby.seen.front().first, LobbyScene::waiting_text);
  EXPECT_EQ(converting.front(), 0.0f);
  EXPECT_TRUE(std::is_sorted(converting.begin(), converting.end()));
  // Two values strictly between the ends rule out a bar that jumps from empty to full.
  EXPECT_GE(std::count_if(converting.begin(), converting.end(), [](float f) { return f > 0.0f && f < 1.0f; }), 2);
  EXPECT_TRUE(std::is_sorted(analysing.begin(), analysing.end()));
  // Ten frames of 1/8 s a frame: the first step is 10 of the minute's 480 frames.
  EXPECT_NEAR(10.0f / analysing.front(), 480.0f, 2.0f);
  // With ten frames a step the last look may come one step before the end: 470 of 480 is 0.979,
  // still above the bound.
  EXPECT_GT(analysing.back(), 0.97f);
  EXPECT_LE(analysing.back(), 1.0f);
}

TEST(LobbyOnTheDesktopPlugin, ClosingTheDialogCancelsThePickAndLeavesNoFile) {
  SettingsFolder::Prepare();
  SettingsFolder::Reset();
  GameContext::blackboard.RemoveAll();
  const VexloTest::TempDir home;
  const VexloTest::ScopedEnv homeVariable("HOME", home.Path().string());
  const fs::path levels = Engine::DataFolders::PrivateData() / "levels";
  const fs::path converted = home.Path() / "converted";
  const fs::path song = MinuteOgg(home.Path());
  struct CloseCase {
    const char* name;
    const char* stage;
    bool button;  // else Escape
  };
  for (const CloseCase& c : {CloseCase{"mid-conversion, Cancel", LobbyScene::converting_text, true},
                             CloseCase{"mid-analysis, Escape", LobbyScene::analysing_text, false}}) {
    SCOPED_TRACE(c.name);
    // The pick at the end of a round leaves a cache. In the next round it would be a hit, and the
    // analysis that is to be closed midway would not take place.
    fs::remove_all(levels);
    RealLobby lobby(converted);
    lobby.Choose(song);
    lobby.Run([&] { return lobby.Stage().first == c.stage && lobby.Stage().second > 0.0f; });
    ASSERT_FALSE(lobby.InPlay());
    ASSERT_EQ(lobby.Stage().first, c.stage);
    ASSERT_FALSE(fs::is_empty(converted)) << "the conversion under way has its file";
    if (c.button) {
      LobbyTest::ClickOn(lobby.runtime, *lobby.Controller().loadingCloseBtn, RealLobby::frame);
    } else {
      lobby.runtime.GetInput().Push(Engine::InputEvent::Key{Engine::KeyCode::Escape});
      lobby.runtime.Step(RealLobby::frame);
    }
    // The lobby is free at once, while the worker may still be busy with its block; that is why
    // the folder gets more frames below but this check does not.
    EXPECT_FALSE(lobby.Controller().IsBusy());
    EXPECT_FALSE(lobby.runtime.FindObject(LobbySceneBuilder::loading_name));
    // The worker sees the cancellation at its next block and removes the part file.
    lobby.Run([&] { return fs::is_empty(converted); });
    EXPECT_TRUE(fs::is_empty(converted));
    // is_empty throws on a path that does not exist, so exists has to be asked first; a missing
    // folder and an empty one both mean that no cache was written.
    EXPECT_FALSE(fs::exists(levels) && !fs::is_empty(levels)) << "no cache, whole or partial";
    EXPECT_FALSE(lobby.runtime.FindObject(LobbySceneBuilder::message_toast_name));
    EXPECT_FALSE(lobby.runtime.FindObject(LobbySceneBuilder::exit_hint_name));
    EXPECT_FALSE(GameContext::blackboard.Has(PlayHandOver::key_level_data));
    EXPECT_TRUE(fs::exists(song));

    lobby.Pick(song);
    EXPECT_TRUE(lobby.InPlay()) << "a new pick after the close goes through";
    // The pick just made left its level here, and the next round checks that a closed pick leaves
    // none.
    GameContext::blackboard.RemoveAll();
  }
}

TEST(LobbyOnTheDesktopPlugin, EscapeClosesAnOpenBrowserWithoutPressingTheExit) {
  SettingsFolder::Prepare();
  SettingsFolder::Reset();
  const VexloTest::TempDir home;
  const VexloTest::ScopedEnv homeVariable("HOME", home.Path().string());
  RealLobby lobby(home.Path() / "converted");
  LobbyScene& controller =
      *lobby.runtime.ActiveScene().Find(LobbySceneBuilder::controller_name)->GetComponent<LobbyScene>();
  controller.OnSelectMusic();
  lobby.runtime.Step(RealLobby::frame);
  ASSERT_NE(lobby.runtime.FindObject("SongBrowser"), nullptr);
  lobby.runtime.GetInput().Push(Engine::InputEvent::Key{Engine::KeyCode::Escape});
  lobby.runtime.Step(RealLobby::frame);
  // Gives the closed browser's answer time to reach the lobby, and an Escape that wrongly went on
  // to the exit time to show.
  for (int i = 0; i < 10; ++i) lobby.runtime.Step(RealLobby::frame);
  EXPECT_EQ(lobby.runtime.FindObject("SongBrowser"), nullptr);
  EXPECT_EQ(lobby.runtime.FindObject(LobbySceneBuilder::exit_hint_name), nullptr);
  EXPECT_TRUE(controller.firstClick);
  EXPECT_TRUE(lobby.log.Contains("select file status 3"));
  EXPECT_FALSE(controller.IsBusy());
  EXPECT_FALSE(lobby.runtime.FindObject(LobbySceneBuilder::loading_name));
}

TEST(LobbyOnTheDesktopPlugin, TheBrowsersPickADropAndAnOpenedFileReachTheRoadWithOneUriAndPath) {
  SettingsFolder::Prepare();
  const VexloTest::TempDir home;
  const VexloTest::ScopedEnv homeVariable("HOME", home.Path().string());
  const fs::path song = home.Path() / "Beat.wav";
  VexloTest::WriteWav(song.string(), 44100, 2, VexloTest::TestSong(44100, 2, 3.0));
  // The third entry's path runs through sub and out again. The file system looks the folder up on
  // the way, so it has to be there.
  fs::create_directories(home.Path() / "sub");
  struct Entry {
    const char* name;
    std::function<void(RealLobby&)> take;
  };
  const Entry entries[] = {
      {"the browser's pick",
       [&song](RealLobby& lobby) {
         lobby.Controller().OnSelectMusic();
         Engine::Plugin::SongBrowser* browser = nullptr;
         // Gives the song's index, or Lines().size() while the song is not listed. It goes through
         // browser, so that must be set before a call; the condition below tests it first.
         const auto line = [&browser, &song] {
           const auto& lines = browser->Lines();
           return std::find_if(lines.begin(), lines.end(), [&song](const auto& l) { return l.path == song; }) -
                  lines.begin();
         };
         lobby.Run([&] {
           const Engine::GameObject* object = lobby.runtime.FindObject("SongBrowser");
           browser = object ? object->GetComponent<Engine::Plugin::SongBrowser>() : nullptr;
           return browser && static_cast<std::size_t>(line()) < browser->Lines().size();
         });
         ASSERT_NE(browser, nullptr);
         browser->Activate(static_cast<std::size_t>(line()));
       }},
      {"a drop on the lobby",
       [&song](RealLobby& lobby) { lobby.runtime.GetInput().Push(Engine::InputEvent::FileDrop{song}); }},
      // The command line's song, as the runner hands it on: absolute, as the player wrote it.
      {"a file opened by a path of another form",
       [&home](RealLobby& lobby) { lobby.Controller().OnOpenAudioFile((home.Path() / "sub/.././Beat.wav").string()); }},
  };
  std::vector<std::string> uris;
  for (const Entry& entry : entries) {
    SCOPED_TRACE(entry.name);
    SettingsFolder::Reset();
    GameContext::blackboard.RemoveAll();
    // The three ways lead to one uri, so without this the second and third would find the first
    // one's cache and log no start create level.
    fs::remove_all(Engine::DataFolders::PrivateData() / "levels");
    RealLobby lobby(home.Path() / "converted");
    entry.take(lobby);
    lobby.Run([&lobby] { return lobby.InPlay(); });
    ASSERT_TRUE(lobby.InPlay());
    EXPECT_TRUE(lobby.log.Contains("start create level"));
    EXPECT_EQ(GameContext::blackboard.Get<std::string>(PlayHandOver::key_audio_file), song.string());
    uris.push_back(lobby.LoggedUri());
  }
  ASSERT_EQ(uris.size(), 3u);
  EXPECT_TRUE(uris[0].starts_with("content://vexlo/")) << uris[0];
  // The level cache is found by the uri, so one file must give one uri however it came in; the
  // third path is spelt differently and has to be brought to the same form first.
  EXPECT_EQ(uris[1], uris[0]);
  EXPECT_EQ(uris[2], uris[0]);
}

TEST(LobbyOnTheDesktopPlugin, ADroppedPathThatIsNoFileEndsInThePicksToast) {
  SettingsFolder::Prepare();
  SettingsFolder::Reset();
  const VexloTest::TempDir home;
  const VexloTest::ScopedEnv homeVariable("HOME", home.Path().string());
  for (const fs::path& path : {home.Path(), home.Path() / "missing.ogg"}) {
    SCOPED_TRACE(path.string());
    RealLobby lobby(home.Path() / "converted");
    lobby.runtime.GetInput().Push(Engine::InputEvent::FileDrop{path});
    // The drop is still queued when Run begins and the lobby is not yet busy, so IsBusy alone
    // would end the wait at once; the frame count gives the drop time to arrive.
    lobby.Run([&lobby] { return !lobby.Controller().IsBusy() && lobby.runtime.Time().FrameCount() > 3; });
    EXPECT_FALSE(lobby.InPlay());
    EXPECT_TRUE(lobby.log.Contains("select file status 3"));
    EXPECT_NE(lobby.runtime.FindObject(LobbySceneBuilder::message_toast_name), nullptr);
    EXPECT_EQ(lobby.runtime.FindObject(LobbySceneBuilder::loading_name), nullptr);
  }
}

TEST(LobbyOnTheDesktopPlugin, TheDemoSongPlaysThroughTheRoadAndIsACacheHitTheSecondTime) {
  SettingsFolder::Prepare();
  SettingsFolder::Reset();
  GameContext::blackboard.RemoveAll();
  const VexloTest::TempDir home;
  const VexloTest::ScopedEnv homeVariable("HOME", home.Path().string());
  const fs::path demo = Engine::DataFolders::Assets() / LobbySceneBuilder::demo_song;
  VexloTest::WriteWav(demo.string(), 44100, 2, VexloTest::TestSong(44100, 2, 3.0));
  const fs::path levels = Engine::DataFolders::PrivateData() / "levels";
  fs::remove_all(levels);
  // The order matters: the first press writes the cache that the second one finds, and nothing is
  // removed in between.
  for (const bool cached : {false, true}) {
    SCOPED_TRACE(cached ? "second press" : "first press");
    RealLobby lobby(home.Path() / "converted");
    Engine::GameObject* button = lobby.runtime.FindObject(LobbySceneBuilder::demo_song_name);
    ASSERT_NE(button, nullptr);
    button->GetComponent<Engine::UI::Button>()->onClick.Invoke();
    lobby.Run([&lobby] { return lobby.InPlay(); });
    ASSERT_TRUE(lobby.InPlay());
    EXPECT_EQ(lobby.log.Contains("start create level"), !cached);
    EXPECT_EQ(lobby.log.Contains("decode level data from level file"), cached);
    EXPECT_EQ(GameContext::blackboard.Get<std::string>(PlayHandOver::key_audio_file), demo.string());
    const std::vector<fs::path> caches = LevelCaches(levels);
    ASSERT_EQ(caches.size(), 1u);
    EXPECT_GT(fs::file_size(caches[0]), 4u);
  }
  // It lies in the assets folder, outside the temporary home, so it has to be deleted by name.
  fs::remove(demo);
}

}  // namespace
}  // namespace Pelk::Vexlo
