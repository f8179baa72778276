/*
 * Works the whole lobby on a headless host as a player would, by clicks, keys and pad buttons, and
 * then reads the widgets, the stores and the blackboard that hands a song to the play scene. The
 * stores of settings and recent songs, the level folder and the blackboard outlive a Lobby, so the
 * fixture clears them around a test, and building another Lobby over the same stores stands for a
 * later visit. Tests that need recent songs put them in place with Remember, and caches with
 * CacheLevel, before they build the Lobby that is to show or play them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "LobbyFixture.h"
#include "SettingsFolder.h"
#include "level/AttackFile.h"
#include "level/LevelAttacks.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "lobby/BestScores.h"
#include "lobby/GameContext.h"
#include "lobby/GameData.h"
#include "lobby/PlayHandOver.h"
#include "lobby/PlayerSettings.h"
#include "lobby/RecentList.h"
#include "lobby/RecentSongs.h"
#include "lobby/SettingsPage.h"
#include "lobby/SettingsPageBuilder.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/io/DataFolders.h"
#include "platform/ui/events/MenuNavigation.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/Toggle.h"
#include "support/TempDir.h"

namespace Pelk::Vexlo {
namespace {

namespace fs = std::filesystem;
using Engine::GamepadButton;
using Engine::KeyCode;
using LobbyTest::Lobby;
using LobbyTest::SettingsFolder;

constexpr float frame = Lobby::frame;

// The lobby's home screen beyond the road of a pick: who a song is, the recent songs, the quick
// starts' song, the keys and the Settings page.
class LobbyHomeTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { SettingsFolder::Prepare(); }
  void SetUp() override {
    SettingsFolder::Reset();
    GameData::Instance().UseClock(nullptr);
    GameContext::blackboard.RemoveAll();
    // A level cached under the same key would be decoded in place of an analysis, and a test here
    // waits for the log line of that analysis.
    fs::remove_all(Engine::DataFolders::PrivateData() / "levels");
  }
  void TearDown() override {
    SettingsFolder::Reset();
    GameContext::blackboard.RemoveAll();
  }

  static RecentList& List(Lobby& lobby) {
    return *lobby.runtime.ActiveScene().Find(LobbySceneBuilder::recent_name)->GetComponent<RecentList>();
  }
  // Found among the roots: while it is closed it is inactive.
  static SettingsPage& Page(Lobby& lobby) {
    const Engine::Scene& scene = lobby.runtime.ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
      if (scene.GetRoot(i).Name() == SettingsPageBuilder::page_name)
        return *scene.GetRoot(i).GetComponent<SettingsPage>();
    }
    throw std::logic_error("no Settings page");
  }
  static Engine::UI::MenuNavigation& Menu(Lobby& lobby) {
    return *lobby.runtime.FindObject("Canvas")->GetComponent<Engine::UI::MenuNavigation>();
  }
  static std::string ChosenName(Engine::UI::MenuNavigation& menu) {
    return menu.Chosen() ? menu.Chosen()->GetGameObject().Name() : "";
  }
  static void Tap(Lobby& lobby, KeyCode key) {
    lobby.runtime.GetInput().Push(Engine::InputEvent::Key{key, true});
    lobby.runtime.GetInput().Push(Engine::InputEvent::Key{key, false});
    lobby.runtime.Step(frame);
  }
  // Press and release take a frame each, so a call moves the lobby on by 0.2 s; Tap puts both into
  // a single frame of 0.1 s.
  static void Pad(Lobby& lobby, GamepadButton button) {
    lobby.runtime.GetInput().Push(Engine::InputEvent::PadButton{0, button, true});
    lobby.runtime.Step(frame);
    lobby.runtime.GetInput().Push(Engine::InputEvent::PadButton{0, button, false});
    lobby.runtime.Step(frame);
  }
  // Songs 1 to `count` played a minute apart, the last the newest, each a beat song in the folder.
  std::vector<RecentSongs::Song> Remember(int count) {
    // Runs from the oldest: songs[0] is song 1. The cards run the other way, so of `count` songs
    // card i shows song count - i, found here at index count - i - 1.
    std::vector<RecentSongs::Song> songs;
    // Minutes after local midnight order the songs and yet keep them on one date, so the cards in
    // these tests show 5 Mar 2027.
    const auto start = RecentSongs::DateTime{std::chrono::local_days(std::chrono::year(2027) / 3 / 5)};
    for (int n = 1; n <= count; ++n) {
      RecentSongs::Song song{"key-" + std::to_string(n),
                             dir.File("song" + std::to_string(n) + ".wav"),
                             "Song " + std::to_string(n),
                             "Band " + std::to_string(n),
                             125.0f,
                             start + std::chrono::minutes(n)};
      // The file has to exist, because a card or a quick start looks for it before playing; tests
      // delete it to get a gone song.
      LobbyTest::WriteBeatSong(song.file);
      RecentSongs::Instance().Played(song);
      songs.push_back(song);
    }
    return songs;
  }
  // A level of `beats` beats cached under the song's key, with its attacks beside it as the game
  // caches a level (the first beat 10 ms late).
  static void CacheLevel(const RecentSongs::Song& song, int beats) {
    LevelData level;
    level.SetLevel(std::vector<float>(static_cast<std::size_t>(beats), 60.0f));
    const std::string file = LobbyScene::FindLevelFileWithUri(song.contentKey);
    LevelFile::Write(level, file);
    // Needs at least one beat. The offsets are in microseconds, 10000 for 10 ms, and with zeros
    // elsewhere AttackCount comes to 1 however many beats the level has.
    std::vector<LevelAttacks::Offset> offsets(static_cast<std::size_t>(beats));
    offsets[0] = 10000;
    AttackFile::Write(file, level, LevelAttacks(level, offsets));
  }

  VexloTest::TempDir dir;
};

TEST_F(LobbyHomeTest, APickedSongIsNamedByItsTagsInTheDialogAndThePlayAndIsRememberedNewestFirst) {
  struct Case {
    const char* title;
    const char* artist;
    const char* failing;
    const char* shown;
  };
  const Case cases[] = {{"Night Ride", "Kite Parade", "", "Night Ride - Kite Parade"},
                        {"Night Ride", "", "", "Night Ride"},
                        {"", "Kite Parade", "", "Song - Kite Parade"},
                        {"Night Ride", "Kite Parade", "Plimsa.readTags", "Song"}};
  // The number after the last slash of the uri is the key a song is remembered by. The cases use
  // 41 to 44, so one file name makes four songs, and the pick after the loop comes back to 41.
  int uri = 40;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    Lobby lobby;
    lobby.plugin.pickedFile = dir.File("Song.wav");
    LobbyTest::WriteBeatSong(lobby.plugin.pickedFile);
    lobby.plugin.pickedUri = "content://media/external/audio/media/" + std::to_string(++uri);
    lobby.plugin.songTitle = c.title;
    lobby.plugin.songArtist = c.artist;
    lobby.plugin.failingCall = c.failing;
    lobby.Controller()->OnSelectMusic();
    // Stops while the analysis is starting: the tags are in the dialog by then, and the lobby is
    // still there to be read. The next RunPick carries the same pick through to the play scene.
    lobby.RunPick([&] { return lobby.Logged("start create level"); });
    EXPECT_EQ(lobby.Controller()->loadingSongText->GetText(), c.shown);
    lobby.RunPick();
    ASSERT_TRUE(lobby.InPlay());
    const PlayHandOver::SongIdentity identity = PlayHandOver::Identity();
    EXPECT_EQ(identity.contentKey, std::to_string(uri));
    // A missing title and a failed read both fall back to Song, but a missing artist stays empty.
    // The failed read loses the artist as well, though the plugin had one to give.
    EXPECT_EQ(identity.title, *c.title && !*c.failing ? c.title : "Song");
    EXPECT_EQ(identity.artist, *c.failing ? "" : c.artist);
    const std::vector<RecentSongs::Song> recent = RecentSongs::Instance().Newest();
    ASSERT_FALSE(recent.empty());
    EXPECT_EQ(recent.front().contentKey, identity.contentKey) << "the newest first";
    EXPECT_EQ(recent.front().title, identity.title);
    EXPECT_EQ(recent.front().file, lobby.plugin.pickedFile);
    // The level has a slot for each eighth of a second, so 12 slots make 1.5 s.
    EXPECT_FLOAT_EQ(recent.front().seconds, 1.5f) << "the level's 12 slots";
  }
  EXPECT_EQ(RecentSongs::Instance().Newest().size(), std::size(cases));

  // The same song again is known by its key: no tags are read, and it moves to the front. Until
  // the pick is answered the dialog names nobody.
  Lobby again;
  // Left over from an earlier pick, to show that OnSelectMusic clears the line at once, before a
  // frame is stepped.
  again.Controller()->loadingSongText->SetText("an earlier song");
  again.plugin.pickedFile = dir.File("Song.wav");
  again.plugin.pickedUri = "content://media/external/audio/media/41";
  // Unlike the remembered Night Ride, so a second read of the tags would show up in the title
  // handed over.
  again.plugin.songTitle = "Another Name";
  again.Controller()->OnSelectMusic();
  EXPECT_EQ(again.Controller()->loadingSongText->GetText(), "");
  again.RunPick();
  ASSERT_TRUE(again.InPlay());
  EXPECT_FALSE(again.Called("Plimsa.readTags"));
  EXPECT_EQ(PlayHandOver::Identity().title, "Night Ride");
  EXPECT_EQ(RecentSongs::Instance().Newest().front().contentKey, "41");
}

TEST_F(LobbyHomeTest, TheCardsShowTheLastTenSongsNewestFirstAndACardPlaysItsSongAtOnce) {
  const std::vector<RecentSongs::Song> songs = Remember(12);
  // Scores are kept by content key, the same key the recent songs use, so cards 0 and 1 find
  // theirs and song 10 on card 2 has none.
  BestScores::Instance().Add("key-12", "hard", 640, 0.5f, songs.back().played);
  BestScores::Instance().Add("key-11", "normal", 1230, 0.8f, songs.back().played);
  Lobby lobby;
  RecentList& list = List(lobby);
  ASSERT_EQ(list.ShownCards().size(), 10u);
  EXPECT_EQ(list.cards[0].title->GetText(), "Song 12 - Band 12");
  EXPECT_EQ(list.cards[9].title->GetText(), "Song 3 - Band 3");
  EXPECT_EQ(list.cards[0].details->GetText(), "2:05   Best 640 (hard)   5 Mar 2027");
  EXPECT_EQ(list.cards[1].details->GetText(), "2:05   Best 1230 (normal)   5 Mar 2027");
  EXPECT_EQ(list.cards[2].details->GetText(), "2:05   Not scored yet   5 Mar 2027");
  EXPECT_FALSE(list.emptyHint->GetGameObject().IsActiveSelf());

  // With 12 songs, card 3 holds song 12 - 3 = 9, which is songs[8].
  lobby.Click(*list.cards[3].button);
  EXPECT_TRUE(lobby.Called("SelectAudioActivity.openFile(\"" + songs[8].file + "\")"));
  EXPECT_TRUE(lobby.Controller()->IsBusy()) << "the song's road has begun";
}

TEST_F(LobbyHomeTest, AGoneSongSaysSoAndLeavesTheListAndDeleteXOrItsButtonRemoveOne) {
  const std::vector<RecentSongs::Song> songs = Remember(5);
  fs::remove(songs[3].file);
  Lobby lobby;
  RecentList& list = List(lobby);
  lobby.Click(*list.cards[1].button);  // song 4, whose file is gone
  EXPECT_EQ(lobby.Toasts(), std::vector<std::string>{RecentList::gone_text});
  EXPECT_FALSE(lobby.Called("SelectAudioActivity.openFile"));
  EXPECT_FALSE(RecentSongs::Instance().Find("key-4"));
  ASSERT_EQ(list.ShownCards().size(), 4u);
  EXPECT_EQ(list.cards[1].title->GetText(), "Song 3 - Band 3");

  // The keys: down from the song buttons to the first card, Delete takes it out, and the choice
  // stays on the card that takes its place; a pad's X does the same.
  Engine::UI::MenuNavigation& menu = Menu(lobby);
  Tap(lobby, KeyCode::DownArrow);
  Tap(lobby, KeyCode::DownArrow);
  ASSERT_EQ(menu.Chosen(), list.cards[0].button.Get());
  // The list shrinks step by step from songs 5, 3, 2, 1: Delete on card 0 takes song 5, X on the
  // same card takes 3, and the button of card 1 takes song 1, which leaves song 2 for the last
  // click.
  Tap(lobby, KeyCode::Delete);
  EXPECT_FALSE(RecentSongs::Instance().Find("key-5"));
  EXPECT_EQ(list.cards[0].title->GetText(), "Song 3 - Band 3");
  EXPECT_EQ(menu.Chosen(), list.cards[0].button.Get());
  Pad(lobby, GamepadButton::X);
  EXPECT_FALSE(RecentSongs::Instance().Find("key-3"));
  // A card's own button, by pointer.
  lobby.Click(*list.cards[1].remove);
  EXPECT_FALSE(RecentSongs::Instance().Find("key-1"));
  EXPECT_EQ(list.ShownCards().size(), 1u);
  EXPECT_FALSE(lobby.Controller()->IsBusy()) << "removing plays nothing";
  lobby.Click(*list.cards[0].remove);
  EXPECT_TRUE(list.ShownCards().empty());
  EXPECT_TRUE(list.emptyHint->GetGameObject().IsActiveSelf());
  EXPECT_FALSE(lobby.Called("SelectAudioActivity.openFile"));
  // What a later run reads.
  RecentSongs::Instance().Restore();
  EXPECT_TRUE(RecentSongs::Instance().Newest().empty());
}

TEST_F(LobbyHomeTest, TheQuickStartsPlayARememberedSongWithItsCachedLevelElseTheDemoSong) {
  {
    Lobby lobby;
    const std::string demo = lobby.Controller()->demoSongFile;
    EXPECT_EQ(demo, (Engine::DataFolders::Assets() / LobbySceneBuilder::demo_song).string());
    // The upper end is left out of the draw, so {7, 8} can give nothing but 7.
    lobby.Controller()->randomRange = {7, 8};
    lobby.Controller()->OnRandomGame();
    // No frame is stepped: a quick start has nothing to convert or analyse, so the play scene is
    // up when the call returns.
    ASSERT_TRUE(lobby.InPlay());
    EXPECT_EQ(GameContext::blackboard.Get<std::string>(PlayHandOver::key_audio_file), demo);
    EXPECT_FALSE(GameContext::blackboard.Has(PlayHandOver::key_level_data)) << "the fallback: the demo's own level";
    EXPECT_EQ(PlayHandOver::Identity().title, LobbyScene::demo_song_title);
    EXPECT_EQ(GameContext::blackboard.Get<std::int32_t>(PlayHandOver::key_play_cells), 7);
  }
  // Song 1 has a cache, song 2 none, song 3's file is gone: only song 1 can be played.
  const std::vector<RecentSongs::Song> songs = Remember(3);
  // Song 1 gets 9 beats and song 3 gets 4, so the total checked below tells which cache was
  // played.
  CacheLevel(songs[0], 9);
  CacheLevel(songs[2], 4);
  fs::remove(songs[2].file);
  // Each round must come to song 1, in a lobby of its own, so that one lucky choice among the
  // three songs cannot pass.
  for (int i = 0; i < 5; ++i) {
    Lobby lobby;
    lobby.Controller()->customCountIf->SetText("12");
    lobby.Controller()->OnCustomGame();
    ASSERT_TRUE(lobby.InPlay());
    EXPECT_EQ(GameContext::blackboard.Get<std::string>(PlayHandOver::key_audio_file), songs[0].file);
    EXPECT_EQ(GameContext::blackboard.Get<std::shared_ptr<LevelData>>(PlayHandOver::key_level_data)->total, 9);
    const auto attacks =
        GameContext::blackboard.Get<std::shared_ptr<const LevelAttacks>>(PlayHandOver::key_level_attacks);
    ASSERT_NE(attacks, nullptr) << "the cached level's attacks come along";
    EXPECT_EQ(attacks->AttackCount(), 1);
    EXPECT_EQ(PlayHandOver::Identity().contentKey, "key-1");
    EXPECT_EQ(GameContext::blackboard.Get<std::int32_t>(PlayHandOver::key_play_cells), 12);
  }
  // A pick afterwards plays its song whole.
  Lobby lobby;
  // The last quick start left 12 cells on the blackboard and nothing here clears them, so the pick
  // itself has to take the count away.
  lobby.plugin.pickedFile = songs[1].file;
  lobby.Controller()->OnSelectMusic();
  lobby.RunPick();
  ASSERT_TRUE(lobby.InPlay());
  EXPECT_FALSE(GameContext::blackboard.Has(PlayHandOver::key_play_cells));
}

TEST_F(LobbyHomeTest, TheKeysReachEveryControlTheMuteToggleAndTheCountFieldToo) {
  Remember(3);
  Lobby lobby;
  Engine::UI::MenuNavigation& menu = Menu(lobby);
  // Down from the song buttons, past the two rows of cards, the quick starts, to the bottom row.
  const std::vector<std::string> down = {LobbySceneBuilder::select_music_name, LobbySceneBuilder::card_name,
                                         LobbySceneBuilder::card_name, LobbySceneBuilder::random_name,
                                         LobbySceneBuilder::sound_name};
  for (const std::string& expected : down) {
    // The first press lands on the song button instead of moving past it, so five presses reach
    // the bottom row.
    Tap(lobby, KeyCode::DownArrow);
    EXPECT_EQ(ChosenName(menu), expected);
  }
  // Exit stands twice because the row does not wrap round: a fourth press at its end stays there.
  // Three presses to the left are then enough to be back at the sound toggle.
  for (const char* expected : {LobbySceneBuilder::settings_name, LobbySceneBuilder::privacy_name,
                               LobbySceneBuilder::exit_name, LobbySceneBuilder::exit_name}) {
    Tap(lobby, KeyCode::RightArrow);
    EXPECT_EQ(ChosenName(menu), expected);
  }
  for (int i = 0; i < 3; ++i) Tap(lobby, KeyCode::LeftArrow);
  ASSERT_EQ(ChosenName(menu), LobbySceneBuilder::sound_name);
  Tap(lobby, KeyCode::Return);
  EXPECT_FALSE(GameData::Instance().GetSound()) << "Enter works the Mute toggle";
  // The toggle shows mute, the opposite of the stored switch: on means GetSound answers false.
  EXPECT_TRUE(lobby.Controller()->audioMulteTg->IsOn());
  Pad(lobby, GamepadButton::A);
  EXPECT_TRUE(GameData::Instance().GetSound()) << "so does a pad's A";

  // Up to the quick starts, right to the count field: Enter takes the keyboard there.
  Tap(lobby, KeyCode::UpArrow);
  Tap(lobby, KeyCode::RightArrow);
  ASSERT_EQ(ChosenName(menu), LobbySceneBuilder::custom_count_name);
  Tap(lobby, KeyCode::Return);
  Engine::UI::InputField& field = *lobby.Controller()->customCountIf;
  ASSERT_TRUE(field.IsFocused());
  EXPECT_EQ(field.GetText(), "") << "the key that took the field typed nothing";
  // Queued ahead of the Return, so one frame types 42 and then gives the keyboard back; the other
  // way round the field would have let go before the text came.
  lobby.runtime.GetInput().Push(Engine::InputEvent::Text{"42"});
  Tap(lobby, KeyCode::Return);
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(field.GetText(), "42");
  Tap(lobby, KeyCode::RightArrow);
  ASSERT_EQ(ChosenName(menu), LobbySceneBuilder::custom_name);
  Tap(lobby, KeyCode::Return);
  ASSERT_TRUE(lobby.InPlay());
  EXPECT_EQ(GameContext::blackboard.Get<std::int32_t>(PlayHandOver::key_play_cells), 42);
}

TEST_F(LobbyHomeTest, TheSettingsPageShowsAndChangesEachSettingAtOnceAndClosesWithoutPressingTheExit) {
  Lobby lobby;
  SettingsPage& page = Page(lobby);
  EXPECT_FALSE(page.IsOpen());
  lobby.Click(*lobby.runtime.FindObject(LobbySceneBuilder::settings_name)->GetComponent<Engine::UI::Button>());
  ASSERT_TRUE(page.IsOpen());
  EXPECT_TRUE(lobby.Controller()->PageOpen());
  Engine::UI::MenuNavigation& pageMenu = *page.menu;
  EXPECT_EQ(pageMenu.Chosen(), page.musicVolume.Get()) << "the keys start on the first control";
  EXPECT_EQ(page.musicVolumeText->GetText(), "100%");

  // Left steps the chosen slider: heard at once and saved at once.
  for (int i = 0; i < 4; ++i) Tap(lobby, KeyCode::LeftArrow);
  // Keeps no values of its own but reads the shared store at each call, so this one object sees
  // the changes made further down and the values read back at the end.
  PlayerSettings settings;
  // Four presses of 5 each take 100 down to 80, and the backend gets it as a fraction, 0.8.
  EXPECT_EQ(settings.MusicVolume(), 80);
  EXPECT_EQ(page.musicVolumeText->GetText(), "80%");
  EXPECT_FLOAT_EQ(lobby.host.Audio().Backend().MusicVolume(), 0.8f);
  EXPECT_NE(SettingsFolder::Text().find("\"settings_music_volume\":\"80\""), std::string::npos);
  // Down to the audio offset, right twice.
  Tap(lobby, KeyCode::DownArrow);
  Tap(lobby, KeyCode::DownArrow);
  Tap(lobby, KeyCode::RightArrow);
  Tap(lobby, KeyCode::RightArrow);
  EXPECT_EQ(settings.AudioOffsetMs(), 2 * SettingsPage::offset_step);
  EXPECT_EQ(page.audioOffsetText->GetText(), "+10 ms");

  // The effects volume at 0 is the sound switched off, and the lobby's toggle shows it.
  page.effectsVolume->SetValue(0);
  // Volume 0 turns the stored sound switch off, and the toggle in the lobby behind the page
  // follows without a click of its own.
  EXPECT_FALSE(GameData::Instance().GetSound());
  EXPECT_EQ(page.effectsVolumeText->GetText(), "muted");
  EXPECT_TRUE(lobby.Controller()->audioMulteTg->IsOn());

  // Choice rows: one click each, the chosen one marked.
  lobby.Click(*page.controlsChoices[1]);
  lobby.Click(*page.difficultyChoices[2]);
  lobby.Click(*page.effectsChoices[1]);
  lobby.Click(*page.antialiasingChoices[2]);
  EXPECT_EQ(settings.GetControls(), PlayerSettings::Controls::Buttons);
  EXPECT_EQ(settings.GetDifficulty(), PlayerSettings::Difficulty::Hard);
  EXPECT_EQ(settings.GetEffects(), PlayerSettings::Effects::Reduced);
  EXPECT_EQ(settings.GetAntialiasing(), PlayerSettings::Antialiasing::Off);
  const auto marked = [](const Engine::UI::Button& button) {
    return button.GetGameObject().GetChild(1).IsActiveSelf();  // the caption, then the mark
  };
  EXPECT_TRUE(marked(*page.controlsChoices[1]));
  EXPECT_FALSE(marked(*page.controlsChoices[0]));
  lobby.Click(*page.fullscreenTg);
  lobby.Click(*page.noFailTg);
  EXPECT_TRUE(settings.Fullscreen());
  EXPECT_TRUE(lobby.runtime.GetWindow().IsFullscreen());
  EXPECT_TRUE(settings.NoFail());

  // Escape closes the page and presses no exit; the lobby's keys come back on Settings.
  Tap(lobby, KeyCode::Escape);
  EXPECT_FALSE(page.IsOpen());
  EXPECT_TRUE(lobby.Toasts(LobbySceneBuilder::exit_hint_name).empty());
  // It would be false if the Escape that closed the page had also counted as a press of the
  // lobby's exit.
  EXPECT_TRUE(lobby.Controller()->firstClick);
  EXPECT_EQ(ChosenName(Menu(lobby)), LobbySceneBuilder::settings_name);
  // Enter opens it again; a pad's B, a pad's Back and its Back button close it as well.
  for (const int close : {0, 1, 2}) {
    SCOPED_TRACE(close);
    // Works in each round because closing puts the choice back on the Settings button, which
    // Return then presses.
    Tap(lobby, KeyCode::Return);
    ASSERT_TRUE(page.IsOpen());
    EXPECT_EQ(page.musicVolumeText->GetText(), "80%") << "it shows the settings as they are";
    if (close == 0) Pad(lobby, GamepadButton::B);
    if (close == 1) Pad(lobby, GamepadButton::Back);
    if (close == 2) lobby.Click(*page.backBtn);
    EXPECT_FALSE(page.IsOpen());
    EXPECT_TRUE(lobby.Toasts(LobbySceneBuilder::exit_hint_name).empty());
  }

  // All of it read back as a later run reads it.
  GameData::Instance().RemoveAll();
  // Memory is empty by now, so the values can come from nowhere but the settings file; RemoveAll
  // must not have saved its empty state over it.
  GameData::Instance().Restore();
  EXPECT_EQ(settings.MusicVolume(), 80);
  EXPECT_EQ(settings.EffectsVolume(), 0);
  EXPECT_EQ(settings.GetControls(), PlayerSettings::Controls::Buttons);
  EXPECT_TRUE(settings.Fullscreen());
}

}  // namespace
}  // namespace Pelk::Vexlo
