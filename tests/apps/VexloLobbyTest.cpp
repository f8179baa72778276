// The game as a new player meets it: `vexlo` with a fresh data folder on its own X server, songs
// dropped on its window by another X client (a real XDND drag), its buttons clicked and its keys
// pressed through XTEST. The screenshots stay in the test's work folder for a look.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "ForeignWindow.h"
#include "GameProcess.h"
#include "LobbyOnScreen.h"
#include "Screenshot.h"
#include "SongFixture.h"
#include "XServer.h"
#include "support/RunProgram.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using VexloTest::demo_song_x;
using VexloTest::demo_song_y;
using VexloTest::ForeignWindow;
using VexloTest::GameProcess;
using VexloTest::IsMainButton;
using VexloTest::Screenshot;
using VexloTest::select_music_x;
using VexloTest::select_music_y;
using VexloTest::ShowsLobby;

// Generous: the sanitised build analyses and converts several times slower than a release one.
constexpr double start_seconds = 30.0;
constexpr double road_seconds = 120.0;

// The play scene's back button, top right.
constexpr int back_x = 1190, back_y = 678;

// Waits for the lobby to show (or, with `shown` false, to go).
bool WaitForLobby(ForeignWindow& window, bool shown, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < deadline) {
    if (ShowsLobby(window) == shown) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

bool IsMainButtonAt(const Screenshot& shot, int x, int y) {
  const std::uint8_t* pixel = shot.At(x, y);
  return IsMainButton({pixel[0], pixel[1], pixel[2]});
}

bool IsWhite(const std::uint8_t* pixel) { return std::min({pixel[0], pixel[1], pixel[2]}) > 220; }

std::vector<fs::path> FilesUnder(const fs::path& folder, const std::string& extension) {
  std::vector<fs::path> found;
  if (!fs::exists(folder)) return found;
  for (const auto& entry : fs::recursive_directory_iterator(folder))
    if (entry.is_regular_file() && entry.path().extension() == extension) found.push_back(entry.path());
  return found;
}

class VexloLobbyTest : public ::testing::Test {
 protected:
  VexloTest::XServer server;
  // Mesa's software driver leaves untraceable allocations behind at exit.
  const VexloTest::ScopedEnv noLeakCheck{"ASAN_OPTIONS", "detect_leaks=0"};
  const VexloTest::ScopedEnv audioDriver{"SDL_AUDIODRIVER", "dummy"};
  // A new user: an empty home, the desktop's own data and cache folders, nothing of ours chosen.
  VexloTest::TempDir home;
  const VexloTest::ScopedEnv homeFolder{"HOME", home.Path().string()};
  const VexloTest::ScopedEnv dataHome{"XDG_DATA_HOME", (home.Path() / ".local/share").string()};
  const VexloTest::ScopedEnv cacheHome{"XDG_CACHE_HOME", (home.Path() / ".cache").string()};
  const VexloTest::ScopedEnv configHome{"XDG_CONFIG_HOME", (home.Path() / ".config").string()};
  const VexloTest::ScopedEnv noDataChoice{"VEXLO_DATA_DIR", std::nullopt};
  const fs::path data = home.Path() / ".local/share/vexlo";

  // Keeps a picture of the window in the work folder and reads it back.
  static void Shoot(ForeignWindow& window, const std::string& name) {
    ASSERT_TRUE(window.SavePng(name)) << name;
    const Screenshot shot(name);
    ASSERT_TRUE(shot.IsWindowSized()) << name;
  }

  static void ExitWithTwoEscapes(ForeignWindow& window, GameProcess& game) {
    ASSERT_TRUE(window.PressKey("Escape"));
    ASSERT_TRUE(window.PressKey("Escape"));
    EXPECT_EQ(game.WaitForExit(start_seconds), 0) << game.Log();
  }
};

TEST_F(VexloLobbyTest, ADroppedOggIsAnalysedCachedAndPlayedThenDroppedAgainIsACacheHit) {
  ASSERT_FALSE(server.Display().empty());
  const std::string wav = home.File("tune.wav");
  VexloTest::WriteWav(wav, 44100, 2, VexloTest::TestSong(44100, 2, 8.0));
  const fs::path song = home.Path() / "Music" / "My Tune.ogg";
  fs::create_directories(song.parent_path());
  ASSERT_TRUE(VexloTest::EncodeWithFfmpeg(wav, song.string(), {"-c:a", "libvorbis"}));
  fs::remove(wav);

  GameProcess game(VEXLO_GAME, {}, home.Path() / "game.log");
  ASSERT_TRUE(game.Started());
  ForeignWindow window("Vexlo", start_seconds);
  ASSERT_TRUE(window.Found()) << game.Log();
  ASSERT_TRUE(WaitForLobby(window, true, start_seconds)) << game.Log();
  Shoot(window, "lobby.png");

  // The first drop: converted, analysed, cached, played.
  ASSERT_EQ(window.DropFile(song), "");
  const auto played = game.WaitForLog("go to play ...", road_seconds);
  ASSERT_TRUE(played) << game.Log();
  const std::string firstRoad = game.Log().substr(0, *played);
  for (const char* line : {"open audio file ", "start convert audio to wav", "convert result True",
                           "start create level", "get level data True"})
    EXPECT_NE(firstRoad.find(line), std::string::npos) << line;
  EXPECT_NE(firstRoad.find(song.string()), std::string::npos) << "the path as dropped";
  ASSERT_TRUE(WaitForLobby(window, false, start_seconds));
  // The play scene draws its back button's caption.
  const auto backShown = [&window] {
    Shoot(window, "play.png");
    return Screenshot("play.png").Count({1120.0f, 650.0f, 140.0f, 56.0f}, IsWhite) > 40;
  };
  bool shown = backShown();
  for (const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(start_seconds);
       !shown && std::chrono::steady_clock::now() < end; shown = backShown())
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_TRUE(shown) << "back";

  const std::vector<fs::path> caches = FilesUnder(data / "levels", ".data");
  ASSERT_EQ(caches.size(), 1u);
  const std::vector<std::uint8_t> cached = VexloTest::ReadFileBytes(caches.front().string());
  // The version and at least one slot.
  EXPECT_GE(cached.size(), 8u);
  EXPECT_EQ(cached.size() % 4, 0u);
  // The converted WAV is gone: the only audio left in the home is the song itself.
  EXPECT_TRUE(FilesUnder(home.Path(), ".wav").empty());

  // Back in the lobby, the same drop reads the cache and plays without analysing.
  ASSERT_TRUE(window.Click(back_x, back_y));
  ASSERT_TRUE(WaitForLobby(window, true, start_seconds)) << game.Log();
  ASSERT_EQ(window.DropFile(song), "");
  const auto again = game.WaitForLog("go to play ...", road_seconds, *played);
  ASSERT_TRUE(again) << game.Log();
  const std::string secondRoad = game.Log().substr(*played, *again - *played);
  EXPECT_NE(secondRoad.find("decode level data from level file"), std::string::npos) << secondRoad;
  EXPECT_EQ(secondRoad.find("start create level"), std::string::npos) << secondRoad;
  EXPECT_EQ(secondRoad.find("start convert audio to wav"), std::string::npos) << secondRoad;
  EXPECT_EQ(VexloTest::ReadFileBytes(caches.front().string()), cached);
  ASSERT_TRUE(WaitForLobby(window, false, start_seconds));

  // Two presses of Escape in the lobby quit, and the settings are saved on the way out.
  ASSERT_TRUE(window.Click(back_x, back_y));
  ASSERT_TRUE(WaitForLobby(window, true, start_seconds)) << game.Log();
  ExitWithTwoEscapes(window, game);
  EXPECT_TRUE(fs::exists(data / "game_data"));
}

TEST_F(VexloLobbyTest, ASongThatIsNoAudioShowsCanNotConvertAndTheLobbyStaysUsable) {
  ASSERT_FALSE(server.Display().empty());
  const fs::path fake = home.Path() / "notes.mp3";
  std::ofstream(fake) << "These are notes, not a song.\n";

  GameProcess game(VEXLO_GAME, {fake.string()}, home.Path() / "game.log");
  ASSERT_TRUE(game.Started());
  ForeignWindow window("Vexlo", start_seconds);
  ASSERT_TRUE(window.Found()) << game.Log();
  const auto failed = game.WaitForLog("convert result False", road_seconds);
  ASSERT_TRUE(failed) << game.Log();
  // The toast stays two seconds; a few frames for it to show.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Shoot(window, "toast.png");
  {
    const Screenshot shot("toast.png");
    // The message: white text on the dark toast box low in the middle.
    EXPECT_GT(shot.Count({390.0f, 120.0f, 500.0f, 70.0f}, IsWhite), 100) << "toast text";
    // The loading dialog is gone: its middle shows the lobby's buttons again, not the dark box.
    EXPECT_TRUE(IsMainButtonAt(shot, select_music_x, select_music_y));
  }
  EXPECT_TRUE(FilesUnder(data / "levels", ".data").empty());

  // The next pick goes ahead: the demo song's quick start takes the road.
  ASSERT_TRUE(window.Click(demo_song_x, demo_song_y));
  const auto opened = game.WaitForLog("start create level", road_seconds, *failed);
  ASSERT_TRUE(opened) << game.Log();
  EXPECT_NE(game.Log().find("demo_song.wav", *failed), std::string::npos);
  Shoot(window, "loading.png");
  {
    const Screenshot shot("loading.png");
    // The dialog's dark box covers the select-music button's middle.
    EXPECT_FALSE(IsMainButtonAt(shot, select_music_x, select_music_y));
  }
  ASSERT_TRUE(game.WaitForLog("go to play ...", road_seconds, *opened)) << game.Log();
  EXPECT_EQ(FilesUnder(data / "levels", ".data").size(), 1u);
}

TEST_F(VexloLobbyTest, AutoplayWithASongTakesItThroughTheLobbysRoadThenPlaysItAndQuits) {
  ASSERT_FALSE(server.Display().empty());
  const std::string wav = home.File("tune.wav");
  VexloTest::WriteWav(wav, 44100, 2, VexloTest::TestSong(44100, 2, 6.0));
  const fs::path song = home.Path() / "Short Tune.ogg";
  ASSERT_TRUE(VexloTest::EncodeWithFfmpeg(wav, song.string(), {"-c:a", "libvorbis"}));
  fs::remove(wav);

  // The song right after the option: the option's value is given only after "=".
  const auto run = VexloTest::RunProgram(VEXLO_GAME, "--autoplay \"" + song.string() + "\"");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  for (const char* step : {"start convert audio to wav", "start create level", "go to play ...", "hits 0 "})
    EXPECT_NE(run.output.find(step), std::string::npos) << step << "\n" << run.output;
  EXPECT_EQ(FilesUnder(data / "levels", ".data").size(), 1u);
  EXPECT_TRUE(FilesUnder(data / "converted", ".wav").empty());
  EXPECT_TRUE(fs::exists(data / "game_data")) << "the quit hooks save the settings";
}

// The sum of a pixel's channels, or -1 when it cannot be read.
int Brightness(ForeignWindow& window, int x, int y) {
  const auto pixel = window.PixelAt(x, y);
  return pixel ? (*pixel)[0] + (*pixel)[1] + (*pixel)[2] : -1;
}

TEST_F(VexloLobbyTest, TheControlsShowHoverPressAndTheKeysChoiceAndTheKeysReachTheCardsAndTheSettings) {
  ASSERT_FALSE(server.Display().empty());
  // Three songs played before, newest last.
  fs::create_directories(data);
  std::string recent = R"({"order":"key-3\nkey-2\nkey-1")";
  for (int n = 1; n <= 3; ++n) {
    const std::string file = home.File("song" + std::to_string(n) + ".wav");
    VexloTest::WriteWav(file, 44100, 2, VexloTest::TestSong(44100, 2, 1.0));
    recent += ",\"key-" + std::to_string(n) + "/file\":\"" + file + "\",\"key-" + std::to_string(n) +
              "/title\":\"Song " + std::to_string(n) + "\",\"key-" + std::to_string(n) + "/seconds\":\"61\"";
  }
  std::ofstream(data / "recent_songs") << recent << "}";

  GameProcess game(VEXLO_GAME, {}, home.Path() / "game.log");
  ASSERT_TRUE(game.Started());
  ForeignWindow window("Vexlo", start_seconds);
  ASSERT_TRUE(window.Found()) << game.Log();
  ASSERT_TRUE(WaitForLobby(window, true, start_seconds)) << game.Log();

  // The Random game button, at a corner away from its caption: at rest, under the pointer
  // (lighter), held (darker); let go away from it, so nothing is clicked.
  constexpr int button_x = 70, button_y = 118;
  const int rest = Brightness(window, button_x, button_y);
  ASSERT_TRUE(window.MoveTo(button_x, button_y));
  Shoot(window, "hover.png");
  const int hover = Brightness(window, button_x, button_y);
  ASSERT_TRUE(window.SetButton(true));
  Shoot(window, "press.png");
  const int pressed = Brightness(window, button_x, button_y);
  ASSERT_TRUE(window.MoveTo(20, 300));
  ASSERT_TRUE(window.SetButton(false));
  EXPECT_GT(hover, rest + 30);
  EXPECT_LT(pressed, rest - 30);
  EXPECT_EQ(game.Log().find("quick start"), std::string::npos) << "the press let go elsewhere clicks nothing";

  // The keys: down from the song buttons to the newest card, which shows lighter than its
  // neighbour; Delete takes it out of the list.
  constexpr int first_card_x = 70, second_card_x = 670, card_row_y = 446, third_card_y = 386;
  const int neighbour = Brightness(window, second_card_x, card_row_y);
  ASSERT_TRUE(window.PressKey("Down"));
  ASSERT_TRUE(window.PressKey("Down"));
  Shoot(window, "chosen.png");
  EXPECT_GT(Brightness(window, first_card_x, card_row_y), neighbour + 60);
  const int thirdCard = Brightness(window, first_card_x, third_card_y);
  ASSERT_TRUE(window.PressKey("Delete"));
  Shoot(window, "deleted.png");
  EXPECT_LT(Brightness(window, first_card_x, third_card_y), thirdCard - 20) << "two cards left, one row";
  {
    std::ifstream file(data / "recent_songs");
    const std::string kept{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_EQ(kept.find("key-3"), std::string::npos) << kept;
    EXPECT_NE(kept.find("key-2"), std::string::npos) << kept;
  }

  // Down to the bottom row, right to Settings, Enter: the page; Escape closes it, and the lobby
  // stays (no exit).
  for (const char* key : {"Down", "Down", "Right", "Return"}) ASSERT_TRUE(window.PressKey(key));
  Shoot(window, "settings.png");
  constexpr int page_x = 210, page_y = 60;
  const auto panel = window.PixelAt(page_x, page_y);
  ASSERT_TRUE(panel);
  EXPECT_LT(std::abs((*panel)[2] - 51), 8) << "the page's opaque panel";
  ASSERT_TRUE(window.PressKey("Right"));  // the music volume, which the page chose first
  ASSERT_TRUE(window.PressKey("Left"));
  ASSERT_TRUE(window.PressKey("Left"));
  ASSERT_TRUE(window.PressKey("Escape"));
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  EXPECT_TRUE(ShowsLobby(window));
  Shoot(window, "closed.png");
  EXPECT_LT(Screenshot("closed.png").Count({440.0f, 200.0f, 400.0f, 70.0f}, IsWhite), 20) << "no exit hint";
  ExitWithTwoEscapes(window, game);
  {
    std::ifstream file(data / "game_data");
    const std::string saved{std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
    EXPECT_NE(saved.find("\"settings_music_volume\":\"90\""), std::string::npos) << saved;
  }
}

}  // namespace
