/*
 * Operates the song picker as a player would and checks what the game gets back. Tests open it
 * through the Java class the game calls, push key, pad, pointer and drop events into the runtime's
 * input, step frames, and then read the browser's lines or the picker's status and file. Folders
 * are read on another thread, so a test has to wait for the reading to end before it relies on the
 * lines. Separate tests cover the folder scanner, the privacy page, the display texts and the
 * search for the music folder.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "SongFixture.h"
#include "platform/core/object/GameObject.h"
#include "platform/host/Host.h"
#include "platform/java/JavaCalls.h"
#include "platform/java/JavaException.h"
#include "platform/java/JavaRegistry.h"
#include "platform/java/RegisteredClass.h"
#include "platform/plugin/convert/ContentKey.h"
#include "platform/plugin/picker/FolderScanner.h"
#include "platform/plugin/picker/PickerClasses.h"
#include "platform/plugin/picker/PrivacyPage.h"
#include "platform/plugin/picker/SongBrowser.h"
#include "platform/plugin/picker/UserFolders.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Text.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace Engine::Plugin {
namespace {

namespace fs = std::filesystem;
using Kind = FolderEntry::Kind;
using Status = SelectAudioActivity;

// The temporary stream is closed at the end of the statement, so the text is on disk before the
// next line runs.
void WriteText(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

// The player activity as the desktop entry point registers it, as far as these pages need it.
struct PlayerActivity {};

// A home whose XDG music folder is "Songs", holding songs known by content only, hidden entries, a
// text file named as a song and a song named as a text file.
class PickerTest : public ::testing::Test {
 protected:
  // GoogleTest calls this once for each suite, so PickerListTest gets a fresh home of its own
  // after the one for PickerTest is removed.
  static void SetUpTestSuite() {
    home = std::make_unique<VexloTest::TempDir>();
    const fs::path songs = home->Path() / "Songs";
    fs::create_directories(songs / "Album");
    fs::create_directories(songs / ".hidden");
    fs::create_directories(home->Path() / ".config");
    WriteText(home->Path() / ".config" / "user-dirs.dirs",
              "# written by xdg-user-dirs-update\nXDG_MUSIC_DIR=\"$HOME/Songs\"\n");
    // All the other songs are copies or encodings of this file, so it has to be written first.
    const std::string wav = (songs / "zz.wav").string();
    VexloTest::WriteWav(wav, 44100, 2, VexloTest::TestSong(44100, 2, 2.0));
    fs::copy_file(wav, songs / "notes.txt");
    fs::copy_file(wav, songs / ".secret.wav");
    fs::copy_file(wav, songs / ".hidden" / "inside.wav");
    ASSERT_TRUE(VexloTest::EncodeWithFfmpeg(wav, (songs / "Beat.ogg").string(), {"-c:a", "libvorbis"}));
    ASSERT_TRUE(VexloTest::EncodeWithFfmpeg(wav, (songs / "Album" / "track.mp3").string(), {"-c:a", "libmp3lame"}));
    WriteText(songs / "fake.mp3", "no song here, only words\n");
  }
  static void TearDownTestSuite() { home.reset(); }

  PickerTest() {
    // The picker's classes go into the registry before it becomes the current one, and the class
    // lookup at the end needs both steps done.
    classes = PickerClasses::Register(registry, runtime);
    Java::RegisteredClass<PlayerActivity>(registry, std::string(Java::player_activity_class))
        .StaticField(std::string(Java::current_activity_field), [this] { return activity; })
        .Method("startActivity",
                [this](PlayerActivity&, std::shared_ptr<Intent> intent) { classes->StartActivity(*intent); });
    Java::JavaEnvironment::SetCurrent(&registry);
    picker = Java::FindClass(SelectAudioActivity::class_name);
  }

  static fs::path Songs() { return home->Path() / "Songs"; }

  void ChooseFile() { Java::CallStatic<void>(picker, "chooseFile", Java::JavaObject()); }
  std::int32_t GetStatus() { return Java::CallStatic<std::int32_t>(picker, "getStatus"); }

  // One frame is a sixtieth of a second of game time, however long it really takes. The sleep
  // gives the scanning thread a chance to run between frames.
  void Frame() {
    runtime.Step(1.0f / 60.0f);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Steps frames until `done` holds, for at most ten seconds of wall time.
  bool FramesUntil(const std::function<bool()>& done) {
    const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done()) {
      // Tested against real time, not frames, because the wait is for work on another thread.
      if (std::chrono::steady_clock::now() > give_up) return false;
      Frame();
    }
    return true;
  }
  // Looked up anew on each call, since a pick or a close destroys the browser. Null means that it
  // is not open.
  SongBrowser* Browser() {
    GameObject* object = runtime.FindObject("SongBrowser");
    return object ? object->GetComponent<SongBrowser>() : nullptr;
  }
  // Opens the picker and waits for the folder it shows to be read.
  SongBrowser& OpenRead() {
    // The browser appears with the frame after the call, and its status begins with "Reading"
    // until the scan is over.
    ChooseFile();
    Frame();
    EXPECT_TRUE(Browser());
    EXPECT_TRUE(FramesUntil([this] { return !Browser()->Status().starts_with("Reading"); }));
    return *Browser();
  }
  bool WaitForRead() {
    return FramesUntil([this] { return Browser() && !Browser()->Status().starts_with("Reading"); });
  }
  std::vector<std::string> Names() {
    std::vector<std::string> names;
    for (const FolderEntry& line : Browser()->Lines()) names.push_back(line.name);
    return names;
  }
  void Press(KeyCode key, int times = 1) {
    for (int i = 0; i < times; ++i) {
      // Press and release are pushed before the same frame and still count as one full press, so
      // `times` presses take that many frames and do not trigger the repeat of a held key.
      runtime.GetInput().Push(InputEvent::Key{key, true});
      runtime.GetInput().Push(InputEvent::Key{key, false});
      Frame();
    }
  }
  void Press(GamepadButton button) {
    runtime.GetInput().Push(InputEvent::PadButton{0, button, true});
    runtime.GetInput().Push(InputEvent::PadButton{0, button, false});
    Frame();
  }
  void ClickOn(const GameObject& object) {
    // The pointer moves first, so that the press lands on the object. Press and release fall in
    // two separate frames, unlike a key press above.
    const Vector2 at = object.GetComponent<UI::RectTransform>()->ScreenBounds().Center();
    runtime.GetInput().Push(InputEvent::PointerMove{at});
    runtime.GetInput().Push(InputEvent::PointerButton{0, true});
    Frame();
    runtime.GetInput().Push(InputEvent::PointerButton{0, false});
    Frame();
  }
  // The shown row that holds this line of the browser.
  GameObject& RowOf(std::size_t line) {
    GameObject* panel = runtime.FindObject("SongBrowser");
    std::size_t row = 0;
    GameObject& found = *panel;
    for (std::size_t i = 0; i < panel->ChildCount(); ++i) {
      GameObject& child = panel->GetChild(i);
      if (child.Name() != "Panel") continue;
      for (std::size_t k = 0; k < child.ChildCount(); ++k) {
        if (child.GetChild(k).Name() != "Row") continue;
        // A line above the view makes this unsigned difference wrap to a huge number. No row
        // matches it, and the failure below is reported.
        if (row++ == line - Browser()->FirstShown()) return child.GetChild(k);
      }
    }
    ADD_FAILURE() << "no row shows line " << line;
    // A reference has to be returned even on failure, so the panel itself stands in; the test is
    // already marked as failed.
    return found;
  }
  GameObject& PanelChild(const char* name) {
    // The privacy page is searched when it is open, otherwise the browser. Only grandchildren are
    // looked at, because the controls sit one level below the root, inside its panels.
    GameObject& root = *runtime.FindObject(runtime.FindObject("PrivacyPage") ? "PrivacyPage" : "SongBrowser");
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
      GameObject& child = root.GetChild(i);
      for (std::size_t k = 0; k < child.ChildCount(); ++k)
        if (child.GetChild(k).Name() == name) return child.GetChild(k);
    }
    ADD_FAILURE() << "no " << name;
    return root;
  }
  void ExpectPicked(const fs::path& path) {
    // A pick may finish some frames after the click or key, so the status is awaited before the
    // file and its URI are read.
    ASSERT_TRUE(FramesUntil([this] { return GetStatus() != Status::task_status_selecting; }));
    EXPECT_EQ(GetStatus(), Status::task_status_success);
    EXPECT_EQ(Java::CallStatic<std::string>(picker, "getFile"), path.string());
    EXPECT_EQ(Java::GetStatic<std::string>(picker, "pickedUri"), ContentKey::UriOf(path.string()));
    // A successful pick also closes the browser.
    EXPECT_FALSE(runtime.FindObject("SongBrowser"));
  }

  static inline std::unique_ptr<VexloTest::TempDir> home;
  // Reads `home`, which SetUpTestSuite has filled by then. Both variables are set before the host
  // is made, so everything after them already sees the test's home.
  VexloTest::ScopedEnv homeVariable{"HOME", home->Path().string()};
  // Unset, so that the settings are looked for under .config in the test's home and not in the
  // real user's configuration.
  VexloTest::ScopedEnv configVariable{"XDG_CONFIG_HOME", std::nullopt};
  Host host;
  Runtime& runtime = host.GetRuntime();
  Java::JavaRegistry registry;
  std::shared_ptr<PickerClasses> classes;
  std::shared_ptr<PlayerActivity> activity = std::make_shared<PlayerActivity>();
  Java::JavaClass picker;
};

class PickerListTest : public PickerTest {
 protected:
  // 30 folders "folder 100" to "folder 129": with the way up, 31 lines, and 11 shown at a time.
  SongBrowser& OpenMany() {
    // Numbers from 100 to 129 all have three digits, so sorting by name is the same as sorting by
    // number, and line n is "folder 99+n".
    for (int i = 0; i < 30; ++i) fs::create_directory(many.Path() / ("folder " + std::to_string(100 + i)));
    OpenRead().Open(many.Path());
    EXPECT_TRUE(WaitForRead());
    return *Browser();
  }
  void ExpectAt(std::size_t chosen, std::size_t first) {
    EXPECT_EQ(Browser()->Chosen(), chosen);
    EXPECT_EQ(Browser()->FirstShown(), first);
  }

  VexloTest::TempDir many;
};

// Songs are told by content alone: notes.txt is listed as PCM, while fake.mp3 is marked as no
// song. The status counts the three songs and the one other file, and leaves out the folder and
// the way up.
TEST_F(PickerTest, MusicFolderListsTheWayUpFoldersThenFilesSongsKnownByContentAndNothingHidden) {
  SongBrowser& browser = OpenRead();
  EXPECT_EQ(GetStatus(), Status::task_status_selecting);
  EXPECT_EQ(browser.Folder(), Songs());
  EXPECT_EQ(Names(), (std::vector<std::string>{"..", "Album", "Beat.ogg", "fake.mp3", "notes.txt", "zz.wav"}));
  const auto& lines = browser.Lines();
  EXPECT_EQ(lines[0].kind, Kind::Parent);
  EXPECT_EQ(lines[0].path, home->Path());
  EXPECT_EQ(lines[1].kind, Kind::Folder);
  EXPECT_EQ(lines[2].format, "vorbis");
  EXPECT_EQ(lines[3].kind, Kind::NotSong);
  EXPECT_EQ(lines[4].format, "pcm_s16le");
  EXPECT_EQ(SongBrowser::LengthText(lines[5].frames), "0:02");
  EXPECT_EQ(browser.Status(), "3 songs, 1 file is not a song");
}

// Each case starts with the first line chosen and ends with a picked file. The lines are 0 "..", 1
// Album, 2 Beat.ogg, 3 fake.mp3, 4 notes.txt and 5 zz.wav.
TEST_F(PickerTest, KeysPadAndPointerEachReachAPick) {
  const struct {
    const char* how;
    std::function<void()> pick;
    fs::path expected;
  } cases[] = {
      {"keys: down to a song, Enter",
       [&] {
         Press(KeyCode::DownArrow, 4);
         Press(KeyCode::Return);
       },
       Songs() / "notes.txt"},
      {"keys: into a folder and up again, then a song",
       [&] {
         Press(KeyCode::DownArrow);
         Press(KeyCode::RightArrow);
         ASSERT_TRUE(WaitForRead());
         EXPECT_EQ(Names(), (std::vector<std::string>{"..", "track.mp3"}));
         Press(KeyCode::Backspace);
         ASSERT_TRUE(WaitForRead());
         Press(KeyCode::UpArrow);
         Press(KeyCode::DownArrow, 2);
         Press(KeyCode::Return);
       },
       Songs() / "Beat.ogg"},
      {"pad: D-pad into the folder, A on its song",
       [&] {
         Press(GamepadButton::DPadDown);
         Press(GamepadButton::A);
         ASSERT_TRUE(WaitForRead());
         // In the folder just entered the way up is chosen again, so one step reaches its only
         // song.
         Press(GamepadButton::DPadDown);
         Press(GamepadButton::A);
       },
       Songs() / "Album" / "track.mp3"},
      {"pointer: a click on a song's row", [&] { ClickOn(RowOf(5)); }, Songs() / "zz.wav"},
  };
  fs::path lastFolder = Songs();
  for (const auto& each : cases) {
    SCOPED_TRACE(each.how);
    SongBrowser& browser = OpenRead();
    // The browser opens where the last pick was made.
    EXPECT_EQ(browser.Folder(), lastFolder);
    // The pad case picks inside Album, so the pointer case after it finds the browser there and
    // has to go back to Songs first.
    if (browser.Folder() != Songs()) {
      browser.Open(Songs());
      ASSERT_TRUE(WaitForRead());
    }
    each.pick();
    ExpectPicked(each.expected);
    lastFolder = each.expected.parent_path();
  }
}

// Any way out without a file ends the pick as failed, so a game that polls the status does not
// wait forever. A scene load counts too, because the browser goes away with the scene it is in.
TEST_F(PickerTest, EscapePadBAndTheCloseControlEndThePickWithoutAFile) {
  const struct {
    const char* how;
    std::function<void()> close;
  } cases[] = {
      {"Escape", [&] { Press(KeyCode::Escape); }},
      {"pad B", [&] { Press(GamepadButton::B); }},
      {"close control", [&] { ClickOn(PanelChild("Close")); }},
      {"scene load",
       [&] {
         runtime.RegisterScene("Other", [](Scene&) {});
         // The load takes effect in the frame that follows.
         runtime.LoadScene("Other");
         Frame();
       }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.how);
    OpenRead();
    each.close();
    EXPECT_EQ(GetStatus(), Status::task_status_failed);
    EXPECT_FALSE(runtime.FindObject("SongBrowser"));
  }
}

TEST_F(PickerTest, NextChooseFileClearsTheLastPicksStatusAndFile) {
  OpenRead();
  Press(KeyCode::Escape);
  ASSERT_EQ(GetStatus(), Status::task_status_failed);
  ChooseFile();
  // The status is selecting as soon as the call returns, before any frame. Without that, the game
  // could read the outcome of the last pick as the answer to this one.
  EXPECT_EQ(GetStatus(), Status::task_status_selecting);
  ASSERT_TRUE(WaitForRead());
  ClickOn(RowOf(5));
  ExpectPicked(Songs() / "zz.wav");
  ChooseFile();
  EXPECT_EQ(GetStatus(), Status::task_status_selecting);
  EXPECT_EQ(Java::CallStatic<std::string>(picker, "getFile"), "");
  EXPECT_EQ(Java::GetStatic<std::string>(picker, "pickedUri"), "");
}

// A drop means something only while a pick is going on: before that, the same file is ignored and
// the status stays idle.
TEST_F(PickerTest, AFileDroppedWhileTheBrowserIsOpenIsPickedAndADroppedFolderIsOpened) {
  runtime.GetInput().Push(InputEvent::FileDrop{Songs() / "zz.wav"});
  Frame();
  EXPECT_EQ(GetStatus(), Status::task_status_idle);
  OpenRead();
  runtime.GetInput().Push(InputEvent::FileDrop{Songs() / "missing.ogg"});
  Frame();
  // A path that does not exist is named in the status line, and the pick stays open.
  EXPECT_EQ(Browser()->Status(), "Not a file to pick: " + (Songs() / "missing.ogg").string());
  EXPECT_EQ(GetStatus(), Status::task_status_selecting);
  runtime.GetInput().Push(InputEvent::FileDrop{Songs() / "Album"});
  Frame();
  // The folder changes in the same frame as the drop, before its contents have been read.
  EXPECT_EQ(Browser()->Folder(), Songs() / "Album");
  runtime.GetInput().Push(InputEvent::FileDrop{Songs() / "Beat.ogg"});
  Frame();
  ExpectPicked(Songs() / "Beat.ogg");
}

TEST_F(PickerListTest, WheelScrollsAHeldArrowRepeatsAndTheStickMovesLikeTheDPad) {
  OpenMany();
  runtime.GetInput().Push(InputEvent::PointerWheel{-2.0f});
  Frame();
  EXPECT_EQ(Browser()->FirstShown(), 2 * SongBrowser::rows_per_notch);
  EXPECT_EQ(Browser()->Chosen(), Browser()->FirstShown());
  runtime.GetInput().Push(InputEvent::PointerWheel{5.0f});
  Frame();
  // More notches than there are lines above, so the view stops at the top.
  EXPECT_EQ(Browser()->FirstShown(), 0u);

  // Pushed down once and released only after 30 frames; the moves between come from the browser's
  // own repeat.
  runtime.GetInput().Push(InputEvent::Key{KeyCode::DownArrow, true});
  for (int i = 0; i < 30; ++i) Frame();  // half a second: one step, then repeats
  runtime.GetInput().Push(InputEvent::Key{KeyCode::DownArrow, false});
  Frame();
  const std::size_t reached = Browser()->Chosen();
  EXPECT_GT(reached, 2u);
  // The chosen line must still be inside the view, however far the repeat went.
  EXPECT_GE(Browser()->FirstShown() + SongBrowser::visible_rows, reached + 1);

  runtime.GetInput().Push(InputEvent::PadStick{0, 0, {0.0f, 0.9f}});
  Frame();
  EXPECT_EQ(Browser()->Chosen(), reached - 1) << "the stick leant up moves one line at once";
  runtime.GetInput().Push(InputEvent::PadStick{0, 0, {0.0f, 0.2f}});
  Frame();
  // A second frame gives a stick that had not been let go the chance to move again.
  Frame();
  EXPECT_EQ(Browser()->Chosen(), reached - 1) << "back inside the threshold it lets go";
}

// A text component's text under the given row.
std::string TextOf(GameObject& row, const char* column) {
  for (std::size_t i = 0; i < row.ChildCount(); ++i)
    if (row.GetChild(i).Name() == column) return row.GetChild(i).GetComponent<UI::Text>()->GetText();
  ADD_FAILURE() << "no " << column;
  return {};
}

TEST_F(PickerTest, FilesThatAreNoSongsAreGreyedMarkedAndNeverPicked) {
  OpenRead();
  Press(KeyCode::DownArrow, 3);
  ASSERT_EQ(Browser()->Lines()[Browser()->Chosen()].name, "fake.mp3");
  GameObject& row = RowOf(3);
  EXPECT_EQ(TextOf(row, "Format"), SongBrowser::not_song_text);
  EXPECT_EQ(TextOf(row, "Length"), "");
  for (std::size_t i = 0; i < row.ChildCount(); ++i) {
    if (row.GetChild(i).Name() != "Name") continue;
    const Color shown = row.GetChild(i).GetComponent<UI::Text>()->GetColor();
    EXPECT_EQ(shown, SongBrowser::not_song_text_color);
  }
  // Enter and a click are the two ways that pick a song; here both must leave the browser open and
  // the pick undecided.
  Press(KeyCode::Return);
  ClickOn(RowOf(3));
  EXPECT_EQ(GetStatus(), Status::task_status_selecting);
  ASSERT_TRUE(Browser());
  EXPECT_EQ(Browser()->Folder(), Songs());
}

TEST_F(PickerListTest, HomeEndThePageKeysAndTheRightStickMoveTheChoiceWithTheViewAlong) {
  OpenMany();
  Press(KeyCode::End);
  ExpectAt(30, 20);
  Press(KeyCode::Home);
  ExpectAt(0, 0);
  Press(KeyCode::PageDown);
  ExpectAt(SongBrowser::page_rows, 0);
  Press(KeyCode::PageDown);
  ExpectAt(2 * SongBrowser::page_rows, 2 * SongBrowser::page_rows + 1 - SongBrowser::visible_rows);
  Press(KeyCode::PageUp);
  ExpectAt(SongBrowser::page_rows, SongBrowser::page_rows);
  Press(KeyCode::PageDown, 3);
  ExpectAt(30, 20);  // a page past the end stops at the last line
  runtime.GetInput().Push(InputEvent::PadStick{0, 1, {0.0f, 0.9f}});
  Frame();
  // The stick leans for two frames and still moves one page, because a lean acts once until the
  // stick has been let go.
  Frame();
  EXPECT_EQ(Browser()->Chosen(), 30 - SongBrowser::page_rows) << "leant up: one page, however long it leans";
  // The stick has to come back to the middle before it can page again, now downwards.
  runtime.GetInput().Push(InputEvent::PadStick{0, 1, {0.0f, 0.0f}});
  Frame();
  runtime.GetInput().Push(InputEvent::PadStick{0, 1, {0.0f, -0.9f}});
  Frame();
  EXPECT_EQ(Browser()->Chosen(), 30u);
}

TEST_F(PickerListTest, GoingUpChoosesTheFolderComeFromAndShowsIt) {
  OpenMany();
  Press(KeyCode::End);
  Press(KeyCode::UpArrow, 4);
  ASSERT_EQ(Browser()->Lines()[Browser()->Chosen()].name, "folder 125");
  Press(KeyCode::Return);
  ASSERT_TRUE(WaitForRead());
  EXPECT_EQ(Browser()->Folder(), many.Path() / "folder 125");
  Press(KeyCode::Backspace);
  ASSERT_TRUE(WaitForRead());
  EXPECT_EQ(Browser()->Lines()[Browser()->Chosen()].name, "folder 125");
  EXPECT_LE(Browser()->FirstShown(), Browser()->Chosen());
  EXPECT_LT(Browser()->Chosen(), Browser()->FirstShown() + SongBrowser::visible_rows);
  // The way up's line goes up the same way.
  Press(KeyCode::Home);
  Press(KeyCode::Return);
  ASSERT_TRUE(WaitForRead());
  EXPECT_EQ(Browser()->Folder(), many.Path().parent_path());
  EXPECT_EQ(Browser()->Lines()[Browser()->Chosen()].name, many.Path().filename().string());
}

TEST_F(PickerTest, TypedLettersGoToTheFirstNameStartingWithThemCaseAsideUntilAPause) {
  OpenRead();
  // Sends one text event and steps one frame, which is about a sixtieth of a second for the pause
  // timer.
  const auto type = [this](const char* text) {
    runtime.GetInput().Push(InputEvent::Text{text});
    Frame();
  };
  const auto chosenName = [this] { return Browser()->Lines()[Browser()->Chosen()].name; };
  type("b");
  EXPECT_EQ(chosenName(), "Beat.ogg");
  EXPECT_EQ(Browser()->Typed(), "b");
  EXPECT_TRUE(PanelChild("Typed").IsActiveSelf()) << "the typed start shows";
  type("Q");
  // A letter that matches nothing is still added to the typed text, so the search stays on "bQ"
  // until the pause clears it.
  EXPECT_EQ(chosenName(), "Beat.ogg") << "no name starts with \"bq\": the choice stays";
  EXPECT_EQ(Browser()->Typed(), "bQ");
  // A pause of a second: the next letter starts anew.
  for (int i = 0; i < 61; ++i) Frame();
  EXPECT_EQ(Browser()->Typed(), "");
  EXPECT_FALSE(PanelChild("Typed").IsActiveSelf());
  type("N");
  EXPECT_EQ(chosenName(), "notes.txt");
  for (int i = 0; i < 61; ++i) Frame();
  type("A");
  EXPECT_EQ(chosenName(), "Album") << "the way up is no name to go to";
  type("l");
  type("b");
  // "Alb" still matches Album, so letters that follow without a pause narrow the search instead of
  // starting another.
  EXPECT_EQ(chosenName(), "Album");
  for (int i = 0; i < 61; ++i) Frame();
  type("F");
  EXPECT_EQ(chosenName(), "fake.mp3") << "files that are no songs are found too";
  Press(KeyCode::Escape);
}

TEST_F(PickerListTest, TheScrollBarsThumbDragsTheListAndItsTrackPages) {
  OpenMany();
  GameObject& track = PanelChild("ScrollBar");
  const auto bounds = [](const GameObject& object) { return object.GetComponent<UI::RectTransform>()->ScreenBounds(); };
  const UI::Rect trackArea = bounds(track);
  const UI::Rect thumb = bounds(track.GetChild(0));
  // 11 of 31 lines are shown, so the thumb takes about 35 percent of the track. The y axis points
  // up, which makes y + height the top edge.
  EXPECT_NEAR(thumb.height, trackArea.height * SongBrowser::visible_rows / 31.0f, 0.5f) << "the shown share";
  EXPECT_NEAR(thumb.y + thumb.height, trackArea.y + trackArea.height, 0.5f) << "at the top";

  // Grabbed in its middle and dragged to the track's foot: the last page.
  const Vector2 grab = thumb.Center();
  // The button goes down with the pointer on the thumb and stays down through the moves that
  // follow, which makes them one drag.
  runtime.GetInput().Push(InputEvent::PointerMove{grab});
  runtime.GetInput().Push(InputEvent::PointerButton{0, true});
  Frame();
  runtime.GetInput().Push(InputEvent::PointerMove{{grab.x, grab.y - trackArea.height / 2.0f}});
  Frame();
  // Half the track is more than half the room the thumb has to move in.
  const float room = 1.0f - SongBrowser::visible_rows / 31.0f;
  // The thumb can move through 20/31 of the track, about 0.645. Half the track is 0.5 / 0.645 of
  // that, and of the 20 possible first lines this makes about 15.5; one line either way allows for
  // rounding.
  EXPECT_NEAR(static_cast<float>(Browser()->FirstShown()), 0.5f / room * 20.0f, 1.0f);
  // Well below the foot of the track; the list stops at its last page.
  runtime.GetInput().Push(InputEvent::PointerMove{{grab.x, trackArea.y - 50.0f}});
  Frame();
  runtime.GetInput().Push(InputEvent::PointerButton{0, false});
  Frame();
  EXPECT_EQ(Browser()->FirstShown(), 20u);
  EXPECT_GE(Browser()->Chosen(), 20u) << "the choice stays in sight";
  // The thumb takes the list's position in the next frame, so its place is measured after one
  // more.
  Frame();
  EXPECT_NEAR(bounds(track.GetChild(0)).y, trackArea.y, 0.5f) << "the thumb at the foot";

  // A press on the track above the thumb (its middle): a page up, and the thumb follows.
  ClickOn(track);
  EXPECT_EQ(Browser()->FirstShown(), 20u - SongBrowser::visible_rows);
  Frame();
  EXPECT_NEAR(bounds(track.GetChild(0)).y, trackArea.y + trackArea.height * room * (1.0f - 9.0f / 20.0f), 0.5f);
}

// With no last folder there are only Music and Home to go through, so each step leads from one to
// the other.
TEST_F(PickerTest, PlacesAreReachedByTabTheShouldersAndTheirButtons) {
  OpenRead();
  Press(KeyCode::Tab);
  EXPECT_EQ(Browser()->Folder(), home->Path()) << "no last folder yet: from Music on to Home";
  ClickOn(PanelChild("Music"));
  EXPECT_EQ(Browser()->Folder(), Songs());
  Press(GamepadButton::LeftShoulder);
  EXPECT_EQ(Browser()->Folder(), home->Path());
  Press(GamepadButton::RightShoulder);
  EXPECT_EQ(Browser()->Folder(), Songs());
}

TEST_F(PickerTest, AFolderThatCannotBeReadSaysSoAndStaysOpen) {
  SongBrowser& browser = OpenRead();
  // Opening a folder that does not exist stands for one that cannot be read. The way up is still
  // listed, so the player is not stuck there.
  browser.Open(Songs() / "gone");
  ASSERT_TRUE(WaitForRead());
  EXPECT_EQ(browser.Status(), "Cannot read this folder: No such file or directory");
  EXPECT_EQ(Names(), (std::vector<std::string>{".."}));
  Press(KeyCode::Return);
  ASSERT_TRUE(WaitForRead());
  EXPECT_EQ(Browser()->Folder(), Songs());
}

// Takes the same route as the game's button: it makes an intent, sets the target class and starts
// it from the current activity, all through the Java calls.
TEST_F(PickerTest, PrivacyButtonsCallsOpenThePageAndBackEscapeOrPadBCloseIt) {
  const struct {
    const char* how;
    std::function<void()> back;
  } cases[] = {
      {"Escape", [&] { Press(KeyCode::Escape); }},
      {"pad B", [&] { Press(GamepadButton::B); }},
      {"back control", [&] { ClickOn(PanelChild("Back")); }},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.how);
    const Java::JavaObject current = Java::CurrentActivity();
    const Java::JavaClass privacy = Java::FindClass("com.tarvo.mobileapp.plimsa.PrivacyActivity");
    const Java::JavaObject intent = Java::New(Java::FindClass("android.content.Intent"));
    Java::Call<Java::JavaObject>(intent, "setClass", current, privacy);
    Java::Call<void>(current, "startActivity", intent);
    Frame();
    ASSERT_TRUE(runtime.FindObject("PrivacyPage"));
    each.back();
    Frame();
    EXPECT_FALSE(runtime.FindObject("PrivacyPage"));
  }
  // An intent aimed at a class that is not a page to open this way makes the call throw instead of
  // being ignored.
  const Java::JavaObject elsewhere = Java::New(Java::FindClass("android.content.Intent"));
  Java::Call<Java::JavaObject>(elsewhere, "setClass", Java::CurrentActivity(), picker);
  EXPECT_THROW(Java::Call<void>(Java::CurrentActivity(), "startActivity", elsewhere), Java::JavaException);
}

TEST_F(PickerTest, ANewScanDropsWhatIsLeftOfTheLastOne) {
  VexloTest::TempDir many;
  // 200 files keep the scanner probing long enough to be overtaken.
  for (int i = 0; i < 200; ++i) fs::copy_file(Songs() / "zz.wav", many.Path() / (std::to_string(i) + ".wav"));
  FolderScanner scanner;
  scanner.Scan(many.Path());
  // Overtaken midway, while the first folder's files are being probed.
  for (std::optional<FolderScanner::Found> found; !found || found->filesProbed == 0; found = scanner.Take())
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  scanner.Scan(Songs() / "Album");
  std::vector<std::string> names;
  for (bool finished = false; !finished;) {
    // Results come in batches and an empty Take only means that nothing is ready yet; the
    // `finished` flag marks the last batch.
    if (const std::optional<FolderScanner::Found> found = scanner.Take()) {
      for (const FolderEntry& entry : found->entries) names.push_back(entry.name);
      finished = found->finished;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // A single name from the first folder here would mean that old batches leak into the new scan.
  EXPECT_EQ(names, std::vector<std::string>{"track.mp3"});
}

// File names may hold any bytes, so what cannot be shown is replaced by question marks while valid
// UTF-8 stays as it is.
TEST(SongBrowserText, NamesAreShownSafelyFormatsByTheirKnownNamesAndLengthsAsClockTime) {
  const struct {
    std::string name;
    std::string shown;
  } names[] = {
      {"plain.mp3", "plain.mp3"},
      {"caf\xC3\xA9.ogg", "caf\xC3\xA9.ogg"},
      {"bell\a\n\x1B[2J.wav", "bell???[2J.wav"},
      {"broken\xC3.mp3", "broken?.mp3"},
      {"overlong\xC0\xAF", "overlong??"},
      {"c1\xC2\x9B", "c1?"},
  };
  for (const auto& each : names) EXPECT_EQ(SongBrowser::Printable(each.name), each.shown) << each.shown;
  // A codec without a known display name is shown in capitals, as WMAV2 is.
  for (const auto& [codec, shown] :
       {std::pair{"mp3", "MP3"}, {"vorbis", "Vorbis"}, {"pcm_s16le", "PCM"}, {"wmav2", "WMAV2"}})
    EXPECT_EQ(SongBrowser::FormatText(codec), shown);
  // A negative number of frames stands for an unknown length.
  EXPECT_EQ(SongBrowser::LengthText(-1), "--:--");
  EXPECT_EQ(SongBrowser::LengthText(44100 * 187), "3:07");
  // 3,729 s is 1 h, 2 min and 9 s. Hours appear only when there are any, and the minutes are then
  // padded to two digits.
  EXPECT_EQ(SongBrowser::LengthText(std::int64_t{44100} * 3729), "1:02:09");
}

// A setting counts only when it is an absolute path or begins with $HOME and a slash; otherwise
// the folder is Music in the home.
TEST(UserFoldersTest, MusicFolderComesFromTheXdgSettingElseHomeMusic) {
  VexloTest::TempDir dir;
  const VexloTest::ScopedEnv homeVariable("HOME", dir.Path().string());
  const VexloTest::ScopedEnv configVariable("XDG_CONFIG_HOME", (dir.Path() / "config").string());
  fs::create_directories(dir.Path() / "config");
  const struct {
    const char* setting;
    fs::path music;
  } cases[] = {
      {nullptr, dir.Path() / "Music"},
      {"XDG_MUSIC_DIR=\"$HOME/Tunes\"\n", dir.Path() / "Tunes"},
      {"  XDG_MUSIC_DIR=\"/srv/my \\\"music\\\"\"\n", "/srv/my \"music\""},
      {"XDG_MUSIC_DIR=\"$HOME/\"\n", dir.Path() / "Music"},
      {"XDG_MUSIC_DIR=\"relative/path\"\n", dir.Path() / "Music"},
      {"XDG_MUSIC_DIR=\"$HOMEWORK\"\n", dir.Path() / "Music"},
      {"# XDG_MUSIC_DIR=\"$HOME/Old\"\nXDG_DOWNLOAD_DIR=\"$HOME/Down\"\n", dir.Path() / "Music"},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.setting ? each.setting : "no file");
    // Removed before each case, so that the one without a file does not find an old one.
    fs::remove(dir.Path() / "config" / "user-dirs.dirs");
    if (each.setting) WriteText(dir.Path() / "config" / "user-dirs.dirs", each.setting);
    EXPECT_EQ(UserFolders::Music(), each.music);
  }
  EXPECT_EQ(UserFolders::Home(), dir.Path());
}

}  // namespace
}  // namespace Engine::Plugin
