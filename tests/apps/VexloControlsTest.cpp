// The play scene's controls through the real window: keys and a pad's buttons and sticks pushed
// into SDL's own queue, and the game's command line for another level and the dialog's picture.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "GameWindowTest.h"
#include "Screenshot.h"
#include "VirtualPad.h"
#include "lobby/GameContext.h"
#include "lobby/PlayHandOver.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/host/Host.h"
#include "platform/java/JavaEnvironment.h"
#include "platform/java/JavaRegistry.h"
#include "platform/plugin/DesktopPlugin.h"
#include "platform/sdl/DesktopRunner.h"
#include "platform/ui/widgets/Joystick.h"
#include "play/PlayOptions.h"
#include "play/VexloScene.h"
#include "play/VexloSceneBuilder.h"
#include "play/controls/VexloGameUI.h"
#include "play/figure/Player.h"
#include "support/RunProgram.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using Pelk::Vexlo::PlayOptions;
using Pelk::Vexlo::VexloSceneBuilder;
using VexloTest::Screenshot;

constexpr const char* lobby_marker = "LobbyStandIn";

// Both the key code and the scancode are filled in, so code that reads either sees the key. The
// event starts zeroed, so a press does not count as an auto-repeat. SDL copies the event into its
// queue, so the local may go. Pushing it does not change what SDL_GetKeyboardState reports; only
// code that reads events notices.
void PushKey(SDL_Keycode key, bool down) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  SDL_PushEvent(&event);
}

// Runs a script of inputs, one step every few frames, from a component kept across scene loads;
// each step first notes what the one before did.
class Script : public Engine::Component {
 public:
  struct Step {
    std::function<void(Script&)> act;
  };
  // Filled by the test between Play and Run. With no steps the script would quit at frame 20.
  std::vector<Step> steps;
  // What the steps noted, in order; the test compares it as a whole once the loop has ended.
  std::vector<std::string> seen;
  // Empty until Start, so steps may use it but the test body must not before Run.
  std::optional<VexloTest::VirtualPad> pad;

  // Looks the figure up afresh at each call, because a scene change can take it away; null when
  // the scene has no such object or the object has no Player.
  Pelk::Vexlo::Player* Figure() const {
    Engine::GameObject* object = GetRuntime().FindObject(VexloSceneBuilder::figure_name);
    return object ? object->GetComponent<Pelk::Vexlo::Player>() : nullptr;
  }
  Engine::UI::Joystick* Stick(const char* name) const {
    Engine::GameObject* object = GetRuntime().FindObject(name);
    return object ? object->GetComponent<Engine::UI::Joystick>() : nullptr;
  }

 protected:
  // SDL's joysticks are up once the window's loop runs.
  void Start() override { pad.emplace(); }
  void Update() override {
    // A few frames to start the scene, then four frames a step: the pad's events come in the
    // frame after they are made.
    ++frame;
    // Step 0 runs at frame 20, step 1 at frame 24, and frames 21 to 23 do nothing. The first test
    // also keeps the subtraction below from going negative before its cast to an unsigned type.
    if (frame < 20 || (frame - 20) % 4 != 0) return;
    const std::size_t step = static_cast<std::size_t>(frame - 20) / 4;
    if (step < steps.size()) {
      steps[step].act(*this);
    } else {
      // Reached four frames after the last step: a script of eleven steps acts for the last time
      // at frame 60 and quits at frame 64. This is what lets Run return.
      GetRuntime().Quit();
    }
  }

 private:
  int frame = 0;
};

// Runs the game's scenes inside the test's own process, so that a script can read the figure and
// the joysticks directly. A test calls Play, fills the returned script's steps, calls Run, and
// then checks what the script saw.
class VexloControlsTest : public VexloTest::GameWindowTest {
 protected:
  // The blackboard is static and would carry this test's song into the next one. The plugin holds
  // on to the registry and the runtime, so it goes before the members they belong to, and the
  // current environment is cleared because it points at the registry member.
  ~VexloControlsTest() override {
    Pelk::Vexlo::GameContext::blackboard.RemoveAll();
    plugin.reset();
    Engine::Java::JavaEnvironment::SetCurrent(nullptr);
  }

  // Plays the fallback level with the demo song under the scheme, running the script's steps.
  Script& Play(PlayOptions::Controls controls) {
    const char* arguments[] = {"vexlo", "--no-vsync"};
    EXPECT_EQ(runner.Parse(2, arguments), std::nullopt);
    Engine::Runtime& runtime = runner.GetHost().GetRuntime();
    // The desktop stand-in of the phone's plugin plays the song, as in the game.
    plugin.emplace(registry, runtime);
    Engine::Java::JavaEnvironment::SetCurrent(&registry);
    PlayOptions options;
    options.controls = controls;
    // The scenes are registered and the song is on the blackboard before the play scene is asked
    // for.
    VexloSceneBuilder::Register(runtime, options);
    runtime.RegisterScene(std::string(Pelk::Vexlo::PlayHandOver::lobby_scene),
                          [](Engine::Scene& scene) { scene.CreateObject(lobby_marker); });
    Pelk::Vexlo::GameContext::blackboard.Put(Pelk::Vexlo::PlayHandOver::key_audio_file,
                                             (Engine::DataFolders::Assets() / "demo_song.wav").string());
    runtime.LoadScene(Pelk::Vexlo::PlayHandOver::play_scene);
    Engine::GameObject& object = runtime.CreateObject("Script");
    // Escape loads the lobby scene, and the script must outlive that change to look for the marker
    // and to quit.
    runtime.KeepAcrossSceneLoads(object);
    return object.AddComponent<Script>();
  }
  // The console log is off only while the loop runs, so that it does not mix with the test's
  // output.
  int Run() {
    Engine::Log::SetConsoleEnabled(false);
    const int status = runner.Run();
    Engine::Log::SetConsoleEnabled(true);
    return status;
  }

  // Before the runner, so it goes last: the scenes hold Java handles until the runner's host is gone.
  Engine::Java::JavaRegistry registry;
  Engine::Sdl::DesktopRunner runner{{.name = "vexlo", .description = "Vexlo in a test.", .windowTitle = "Vexlo"}};
  // Optional because it needs the runtime, which is ready only after Parse in Play.
  std::optional<Engine::Plugin::DesktopPlugin> plugin;
};

// The figure's move reports as text. In the expected strings an entry goes from 0 to 1 on a press
// and to 2 on the release, then stays there: D changes the third entry, the pad's up button the
// second.
std::string Moves(const Script& script) {
  const Pelk::Vexlo::Player* figure = script.Figure();
  if (!figure) return "no figure";
  std::string text = "moves";
  for (int report : figure->moves) text += " " + std::to_string(report);
  return text;
}

// One word for each split line. Unlike the moves, a line falls back to "off" on release, so the
// expected strings show it on only while its key or button is held.
std::string Lines(const Script& script) {
  const Pelk::Vexlo::Player* figure = script.Figure();
  if (!figure) return "no figure";
  std::string text = "lines";
  for (const auto& line : figure->splitLines) text += line->split ? " on" : " off";
  return text;
}

TEST_F(VexloControlsTest, ButtonSchemeKeysAndAPadsButtonsHoldTheButtonsAndEscapeLeadsBack) {
  ASSERT_FALSE(server.Display().empty());
  Script& script = Play(PlayOptions::Controls::Buttons);
  const auto note = [](Script& s, const std::string& text) { s.seen.push_back(text); };
  // A step notes the effect of the step before it and then makes the next input, so the first has
  // nothing to note. Presses and releases sit in separate steps, which holds each input for four
  // frames.
  script.steps = {
      {[](Script&) { PushKey(SDLK_d, true); }},
      {[&](Script& s) {
        note(s, Moves(s));
        PushKey(SDLK_d, false);
      }},
      {[&](Script& s) {
        note(s, Moves(s));
        PushKey(SDLK_LEFT, true);
      }},
      {[&](Script& s) {
        note(s, Lines(s));
        PushKey(SDLK_LEFT, false);
      }},
      {[&](Script& s) {
        note(s, Lines(s));
        s.pad->Press(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
      }},
      {[&](Script& s) {
        note(s, Moves(s));
        s.pad->Press(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
      }},
      {[&](Script& s) {
        note(s, Moves(s));
        s.pad->Press(SDL_CONTROLLER_BUTTON_Y, true);
      }},
      {[&](Script& s) {
        note(s, Lines(s));
        s.pad->Press(SDL_CONTROLLER_BUTTON_Y, false);
      }},
      {[&](Script& s) {
        note(s, Lines(s));
        // Eight frames pass between this press and the look for the lobby, with the release
        // halfway.
        PushKey(SDLK_ESCAPE, true);
      }},
      {[](Script&) { PushKey(SDLK_ESCAPE, false); }},
      {[&](Script& s) { note(s, s.GetRuntime().FindObject(lobby_marker) ? "lobby" : "still playing"); }},
  };
  ASSERT_EQ(Run(), Engine::Sdl::DesktopRunner::exit_ok);
  // Checked before the notes, so that a pad that could not be plugged in shows SDL's error rather
  // than a puzzling difference in the strings. The script is still there after Run because the
  // runner member keeps its runtime.
  ASSERT_TRUE(script.pad && script.pad->Plugged()) << SDL_GetError();
  EXPECT_EQ(script.seen, (std::vector<std::string>{"moves 0 0 1 0", "moves 0 0 2 0", "lines on off off off",
                                                   "lines off off off off", "moves 0 1 2 0", "moves 0 2 2 0",
                                                   "lines off on off off", "lines off off off off", "lobby"}));
}

TEST_F(VexloControlsTest, StickSchemeKeysAndAPadsSticksDriveTheJoysticks) {
  ASSERT_FALSE(server.Display().empty());
  Script& script = Play(PlayOptions::Controls::Sticks);
  // Two decimals hide small rounding errors, but a negative zero would print as "-0.00" and fail
  // the comparison.
  const auto sticks = [](Script& s) {
    const Engine::UI::Joystick* left = s.Stick("LeftStick");
    const Engine::UI::Joystick* right = s.Stick("RightStick");
    const Pelk::Vexlo::Player* figure = s.Figure();
    if (!left || !right || !figure) return std::string("no sticks");
    char text[96];
    std::snprintf(text, sizeof text, "left %.2f %.2f right %.2f %.2f figure x %.2f", left->Horizontal(),
                  left->Vertical(), right->Horizontal(), right->Vertical(), figure->GetTransform().Position().x);
    return std::string(text);
  };
  script.steps = {
      {[](Script&) {
        PushKey(SDLK_a, true);
        PushKey(SDLK_UP, true);
      }},
      {[&](Script& s) {
        s.seen.push_back(sticks(s));
        PushKey(SDLK_a, false);
        PushKey(SDLK_UP, false);
        // The keys are let go in the same step as the pad is tilted, so the left stick goes from
        // full left to full right and the figure from -2.00 to 2.00 by the next note. 32767 is the
        // axis's largest value.
        s.pad->Tilt(SDL_CONTROLLER_AXIS_LEFTX, 32767);
        s.pad->Tilt(SDL_CONTROLLER_AXIS_RIGHTY, 32767);  // SDL's y points down
      }},
      {[&](Script& s) {
        s.seen.push_back(sticks(s));
        // The keys are already up, so centred axes must bring the sticks and the figure back to
        // zero.
        s.pad->Tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
        s.pad->Tilt(SDL_CONTROLLER_AXIS_RIGHTY, 0);
      }},
      {[&](Script& s) { s.seen.push_back(sticks(s)); }},
  };
  ASSERT_EQ(Run(), Engine::Sdl::DesktopRunner::exit_ok);
  ASSERT_TRUE(script.pad && script.pad->Plugged()) << SDL_GetError();
  EXPECT_EQ(script.seen, (std::vector<std::string>{"left -1.00 0.00 right 0.00 1.00 figure x -2.00",
                                                   "left 1.00 0.00 right 0.00 -1.00 figure x 2.00",
                                                   "left 0.00 0.00 right 0.00 0.00 figure x 0.00"}));
}

// A level file as the game writes them: a little-endian version, then one float per slot.
void WriteLevel(const std::string& file, const std::vector<float>& slots) {
  // Eight slots make a file of 4 + 8 * 4 = 36 bytes; an empty list leaves the 4 bytes of the
  // version alone. The values are written in the machine's own byte order.
  std::ofstream out(file, std::ios::binary);
  const std::int32_t version = 1;
  out.write(reinterpret_cast<const char*>(&version), sizeof version);
  for (float slot : slots) out.write(reinterpret_cast<const char*>(&slot), sizeof slot);
}

// Starts the built game as a separate program and judges it by its exit code, its output and the
// picture it saves.
class VexloCommandLineTest : public VexloTest::GameWindowTest {
 protected:
  const std::string song = (std::filesystem::path(VEXLO_TEST_ASSET_DIR) / "demo_song.wav").string();
};

// Counts the lines that contain the part, not its occurrences: two on one line count once. A
// newline at the end of the text adds no further line.
int CountLines(const std::string& text, const std::string& part) {
  int count = 0;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    // Without this a last line with no newline would leave end at npos, and end + 1 would wrap
    // round to 0 and start the loop over.
    if (end == std::string::npos) end = text.size();
    if (text.substr(start, end - start).find(part) != std::string::npos) ++count;
    start = end + 1;
  }
  return count;
}

TEST_F(VexloCommandLineTest, AnotherLevelInTheButtonSchemeEndsInTheDialogSavedAsAPicture) {
  ASSERT_FALSE(server.Display().empty());
  const std::string level = data.File("short.data");
  WriteLevel(level, std::vector<float>(8, 0.0f));  // one second without a beat
  const std::string file = data.File("dialog.png");
  const auto run = VexloTest::RunProgram(VEXLO_GAME, "--controls buttons --level " + VexloTest::Quoted(level) +
                                                         " --song " + VexloTest::Quoted(song) +
                                                         " --dialog-screenshot " + VexloTest::Quoted(file));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_EQ(CountLines(run.output, "Screenshot saved to " + file), 1) << run.output;
  const Screenshot shot(file);
  ASSERT_TRUE(shot.IsWindowSized()) << IMG_GetError();
  // The dialog's panel, 460 x 300 in the middle: Replay in sky blue at its foot, the score in white
  // above it on the dark panel.
  const int replay = shot.Count({530.0f, 260.0f, 220.0f, 60.0f},
                                [](const std::uint8_t* p) { return p[0] < 90 && p[1] > 160 && p[2] > 220; });
  // Rectangles are x, y, width and height with y counted from the bottom. The button's area has
  // 13200 pixels, of which more than 10560 must be blue; the rest is room for the caption.
  EXPECT_GT(replay, 220 * 60 * 8 / 10);
  const int scoreText = shot.Count({430.0f, 390.0f, 420.0f, 80.0f}, [](const std::uint8_t* p) {
    return std::min({p[0], p[1], p[2]}) > 220;
  });
  EXPECT_GT(scoreText, 150);
  // This strip, from 350 to 380, lies between the top of the button's area at 320 and the bottom
  // of the score's at 390, so almost all of it should be bare panel: more than 11880 of 13200
  // pixels.
  const int panel = shot.Count({420.0f, 350.0f, 440.0f, 30.0f}, [](const std::uint8_t* p) {
    return p[0] < 50 && p[1] < 50 && p[2] > p[0] && p[2] < 90;
  });
  EXPECT_GT(panel, 440 * 30 * 9 / 10);
}

TEST_F(VexloCommandLineTest, AnUnreadableOrEmptyLevelSaysSoOnceAndShowsNoLevelToPlay) {
  ASSERT_FALSE(server.Display().empty());
  const std::string empty = data.File("empty.data");
  WriteLevel(empty, {});  // its version, and no slot: a level that would end at once
  for (const std::string& level : {data.File("missing.data"), empty}) {
    SCOPED_TRACE(level);
    const std::string file = data.File("none.png");
    const auto run =
        VexloTest::RunProgram(VEXLO_GAME, "--level " + VexloTest::Quoted(level) + " --song " + VexloTest::Quoted(song) +
                                              " --dialog-screenshot " + VexloTest::Quoted(file));
    // A level that cannot be played still ends in a normal exit with a picture; only the message
    // tells the player.
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(CountLines(run.output, level), 1) << run.output;
    const Screenshot shot(file);
    ASSERT_TRUE(shot.IsWindowSized()) << IMG_GetError();
    // The message in white, and no Replay.
    EXPECT_GT(shot.Count({430.0f, 390.0f, 420.0f, 80.0f},
                         [](const std::uint8_t* p) {
                           return std::min({p[0], p[1], p[2]}) > 220;
                         }),
              150);
    // The same area and colour as Replay in the test above, with a few stray pixels allowed.
    EXPECT_LT(shot.Count({530.0f, 260.0f, 220.0f, 60.0f},
                         [](const std::uint8_t* p) { return p[0] < 90 && p[1] > 160 && p[2] > 220; }),
              10);
  }
}

TEST_F(VexloCommandLineTest, HelpNamesBothSchemesAndThatButtonSplitLinesDoNotCut) {
  const auto run = VexloTest::RunProgram(VEXLO_GAME, "--help");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  // Each part is searched for as it stands, so a line break put inside "does not cut" or "Enter,
  // Space or Start" in the help text would fail here.
  for (const char* part : {"--controls", "sticks", "buttons", "does not cut", "Escape", "Enter, Space or Start",
                           "--level FILE", "--song FILE", "--dialog-screenshot FILE"}) {
    EXPECT_NE(run.output.find(part), std::string::npos) << part << "\n" << run.output;
  }
}

}  // namespace
