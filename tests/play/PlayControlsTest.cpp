// Keys and a gamepad in the play scene as the app builds it, in both control schemes: they work
// the widgets a finger does.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "ScriptedPlugin.h"
#include "level/LevelData.h"
#include "lobby/GameContext.h"
#include "lobby/GameData.h"
#include "lobby/PlayHandOver.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/input/GamepadButton.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/input/KeyCode.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/host/Host.h"
#include "platform/ui/widgets/Joystick.h"
#include "play/PlayOptions.h"
#include "play/VexloScene.h"
#include "play/VexloSceneBuilder.h"
#include "play/controls/VexloGameUI.h"
#include "play/figure/Player.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using namespace std::chrono_literals;
using Engine::GamepadButton;
using Engine::KeyCode;
using Engine::Vector2;
using Pelk::Vexlo::PlayOptions;
using Pelk::Vexlo::VexloScene;
using Pelk::Vexlo::VexloSceneBuilder;

// Integer division gives 16666 microseconds, a hair under a sixtieth, so 60 frames fall 40
// microseconds short of a second.
constexpr auto frame = 1000000us / 60;
constexpr const char* lobby_marker = "LobbyStandIn";

// A key or a pad button.
using Control = std::variant<KeyCode, GamepadButton>;

// Labels a case in failure traces with the enum's number.
std::string Name(const Control& control) {
  if (const auto* key = std::get_if<KeyCode>(&control)) return "key " + std::to_string(static_cast<int>(*key));
  return "pad button " + std::to_string(static_cast<int>(std::get<GamepadButton>(control)));
}

// The play scene of the app with a one-beat level: its dialog shows about 1.5 s in. The lobby is
// a stand-in with one marked object.
class ControlsScene {
 public:
  // Builds the run in the order the scene depends on: the clock is frozen, the level and song are
  // put on the blackboard, both scenes are registered, and only then is the play scene loaded. An
  // empty controls value leaves the choice of scheme to the player's settings.
  explicit ControlsScene(std::optional<PlayOptions::Controls> controls) {
    // From here the monotonic clock moves only through Run, so timing does not depend on how fast
    // the test machine is.
    runtime.Monotonic().Freeze(Engine::MonotonicClock::TimePoint(std::chrono::hours(100)));
    auto level = std::make_shared<Pelk::Vexlo::LevelData>();
    level->SetLevel({10.0f});
    Pelk::Vexlo::GameContext::blackboard.Put(Pelk::Vexlo::PlayHandOver::key_level_data, level);
    Pelk::Vexlo::GameContext::blackboard.Put(Pelk::Vexlo::PlayHandOver::key_audio_file, std::string("song.wav"));
    PlayOptions options;
    options.controls = controls;
    VexloSceneBuilder::Register(runtime, options);
    runtime.RegisterScene(std::string(Pelk::Vexlo::PlayHandOver::lobby_scene),
                          [](Engine::Scene& scene) { scene.CreateObject(lobby_marker); });
    runtime.LoadScene(Pelk::Vexlo::PlayHandOver::play_scene);
    // Tests look up widgets right after construction, so the loaded scene gets its first frame
    // here.
    Run(1);
  }
  // The blackboard is static and outlives this object; clearing it keeps the level and song from
  // reaching a later test.
  ~ControlsScene() { Pelk::Vexlo::GameContext::blackboard.RemoveAll(); }
  // The runtime member refers into this object's own host, so a copy would still point at the
  // original's.
  ControlsScene(const ControlsScene&) = delete;
  ControlsScene& operator=(const ControlsScene&) = delete;

  void Run(int frames) {
    for (int i = 0; i < frames; ++i) {
      // The monotonic clock and the runtime advance by the same length, to keep whatever reads
      // either of them in step.
      runtime.Monotonic().Advance(frame);
      runtime.Step(std::chrono::duration<float>(frame).count());
    }
  }
  // Only queues the event; nothing reacts until Run steps a frame. Pad buttons come from pad 0.
  void Set(const Control& control, bool pressed) {
    if (const auto* key = std::get_if<KeyCode>(&control)) {
      runtime.GetInput().Push(Engine::InputEvent::Key{*key, pressed});
    } else {
      runtime.GetInput().Push(Engine::InputEvent::PadButton{0, std::get<GamepadButton>(control), pressed});
    }
  }
  // For objects that have to be there: a missing one is reported by name and the pointer is then
  // dereferenced. Where absence is a valid result, the tests ask runtime.FindObject instead.
  Engine::GameObject& Object(const char* name) {
    Engine::GameObject* object = runtime.FindObject(name);
    EXPECT_NE(object, nullptr) << name;
    return *object;
  }
  Engine::UI::Joystick& Stick(const char* name) { return *Object(name).GetComponent<Engine::UI::Joystick>(); }
  VexloScene& Controller() { return *Object(VexloSceneBuilder::controller_name).GetComponent<VexloScene>(); }
  Pelk::Vexlo::Player& Figure() { return *Controller().player; }
  bool DialogShows() { return Controller().settleDialog->GetGameObject().IsActiveInHierarchy(); }

  // The order of these members matters. The folder and the variable naming it exist before the
  // host is built, and since destruction runs backwards, the host is gone before the variable is
  // restored and the folder object destroyed.
  VexloTest::TempDir data;
  VexloTest::ScopedEnv dataFolder{Engine::DataFolders::privateDataVariable, data.Path().string()};
  LobbyTest::ScriptedPlugin plugin;
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
};

void ExpectDeflection(Vector2 actual, Vector2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Each case holds its keys for one frame, checks both sticks and the figure, then releases them
// and expects the centre again, so the next case starts from rest.
TEST(PlayControls, SticksSchemeKeysSetEachAxisOfTheirStickOppositeKeysCancelAndReleaseCentres) {
  struct Case {
    std::vector<KeyCode> held;
    Vector2 left;
    Vector2 right;
  };
  constexpr float diagonal = 0.70710678f;  // the stick's pair stays on the unit circle, as a finger's
  // W, A, S and D drive the left stick, the arrows the right one. Keys add up per axis: W, S and A
  // leave (-1, 0), while W and D give (1, 1) shortened to length 1, about 0.707 on each axis.
  const Case cases[] = {
      {{KeyCode::A}, {-1.0f, 0.0f}, {}},
      {{KeyCode::D}, {1.0f, 0.0f}, {}},
      {{KeyCode::W}, {0.0f, 1.0f}, {}},
      {{KeyCode::S}, {0.0f, -1.0f}, {}},
      {{KeyCode::A, KeyCode::D}, {}, {}},
      {{KeyCode::W, KeyCode::S, KeyCode::A}, {-1.0f, 0.0f}, {}},
      {{KeyCode::W, KeyCode::D}, {diagonal, diagonal}, {}},
      {{KeyCode::LeftArrow}, {}, {-1.0f, 0.0f}},
      {{KeyCode::UpArrow}, {}, {0.0f, 1.0f}},
      {{KeyCode::RightArrow, KeyCode::DownArrow}, {}, {diagonal, -diagonal}},
      {{KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::S}, {0.0f, -1.0f}, {}},
  };
  ControlsScene scene(PlayOptions::Controls::Sticks);
  // Widgets of the other scheme must not be found, one move button and one split button standing
  // for the rest.
  for (const char* hidden : {"Left", "SplitLeftBtn"}) EXPECT_EQ(scene.runtime.FindObject(hidden), nullptr);
  for (const Case& c : cases) {
    SCOPED_TRACE("keys held: " + std::to_string(c.held.size()) + ", first " + Name(c.held.front()));
    for (KeyCode key : c.held) scene.Set(key, true);
    scene.Run(1);
    ExpectDeflection(scene.Stick("LeftStick").Deflection(), c.left);
    ExpectDeflection(scene.Stick("RightStick").Deflection(), c.right);
    // The figure stands where the left stick points (x between -2 and 2, y between 0.5 and 3.2).
    const float x = scene.Figure().GetTransform().Position().x;
    // Full deflection is 2 units from the centre, so A puts the figure at -2 and the W and D
    // diagonal at about 1.41.
    EXPECT_NEAR(x, c.left.x * 2.0f, 1e-3f);
    for (KeyCode key : c.held) scene.Set(key, false);
    scene.Run(1);
    ExpectDeflection(scene.Stick("LeftStick").Deflection(), {});
    ExpectDeflection(scene.Stick("RightStick").Deflection(), {});
    EXPECT_NEAR(scene.Figure().GetTransform().Position().x, 0.0f, 1e-4f);
  }
  // No hold button heard any of it: they are not the controls.
  for (int report : scene.Figure().moves) EXPECT_EQ(report, Pelk::Vexlo::DownUpBtn::idle);
}

TEST(PlayControls, SticksSchemeAPadsSticksDriveTheTwoJoysticks) {
  ControlsScene scene(PlayOptions::Controls::Sticks);
  // The second number is the stick: 0 drives the left joystick, 1 the right. The deflections
  // differ in axis and sign, so swapped sticks or axes would fail.
  scene.runtime.GetInput().Push(Engine::InputEvent::PadStick{0, 0, {-0.5f, 0.25f}});
  scene.runtime.GetInput().Push(Engine::InputEvent::PadStick{0, 1, {0.0f, -0.75f}});
  scene.Run(1);
  ExpectDeflection(scene.Stick("LeftStick").Deflection(), {-0.5f, 0.25f});
  ExpectDeflection(scene.Stick("RightStick").Deflection(), {0.0f, -0.75f});
  // Halfway between the left position (-2) and the rest (0).
  EXPECT_NEAR(scene.Figure().GetTransform().Position().x, -1.0f, 1e-3f);
  // Letting go of a pad stick is itself an event with zero deflection, so it has to be pushed.
  scene.runtime.GetInput().Push(Engine::InputEvent::PadStick{0, 0, {}});
  scene.runtime.GetInput().Push(Engine::InputEvent::PadStick{0, 1, {}});
  scene.Run(1);
  ExpectDeflection(scene.Stick("LeftStick").Deflection(), {});
  ExpectDeflection(scene.Stick("RightStick").Deflection(), {});
}

TEST(PlayControls, ButtonsSchemeKeysAndPadButtonsPressAndReleaseTheMoveButtons) {
  struct Case {
    Control control;
    // Index into the figure's moves.
    std::size_t side;  // left, top, right, bottom
  };
  const Case cases[] = {
      {KeyCode::A, 0},
      {KeyCode::W, 1},
      {KeyCode::D, 2},
      {KeyCode::S, 3},
      {GamepadButton::DPadLeft, 0},
      {GamepadButton::DPadUp, 1},
      {GamepadButton::DPadRight, 2},
      {GamepadButton::DPadDown, 3},
  };
  ControlsScene scene(PlayOptions::Controls::Buttons);
  // One scheme at a time: the sticks and the slide area are hidden.
  for (const char* hidden : {"LeftStick", "RightStick", "SlideGesture"})
    EXPECT_EQ(scene.runtime.FindObject(hidden), nullptr);
  for (const char* shown :
       {"Left", "Top", "Right", "Bottom", "SplitLeftBtn", "SplitTopBtn", "SplitRightBtn", "SplitBottomBtn"}) {
    EXPECT_NE(scene.runtime.FindObject(shown), nullptr) << shown;
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.control));
    scene.Set(c.control, true);
    scene.Run(1);
    // All four sides are checked, so a control that also presses a neighbouring button fails.
    for (std::size_t side = 0; side < 4; ++side) {
      EXPECT_EQ(scene.Figure().moves[side] == Pelk::Vexlo::DownUpBtn::down, side == c.side) << side;
    }
    scene.Set(c.control, false);
    scene.Run(1);
    // A released button reports up, which is distinct from the idle of one that was never touched.
    EXPECT_EQ(scene.Figure().moves[c.side], Pelk::Vexlo::DownUpBtn::up);
  }
  // The figure glides at its speed (8 units a second) while D is held, no stick placing it at 2;
  // the press may reach it after its own step of the first frame.
  scene.Run(10);
  // The glide below is measured from x = 0, so the test stops if the earlier presses left the
  // figure elsewhere.
  ASSERT_NEAR(scene.Figure().GetTransform().Position().x, 0.0f, 1e-4f);
  scene.Set(KeyCode::D, true);
  scene.Run(3);
  constexpr float step = 8.0f / 60.0f;
  // One step is 8 / 60, about 0.133. Three frames therefore give 0.267 if the press misses the
  // first frame's move and 0.4 if it does not, both far from the 2 a stick would set at once.
  EXPECT_GE(scene.Figure().GetTransform().Position().x, 2.0f * step - 1e-3f);
  EXPECT_LE(scene.Figure().GetTransform().Position().x, 3.0f * step + 1e-3f);
  scene.Set(KeyCode::D, false);
  scene.Run(1);
}

TEST(PlayControls, ButtonsSchemeArrowsAndFaceButtonsShowTheSplitLinesWhileHeld) {
  struct Case {
    Control control;
    // Index into the figure's splitLines.
    std::size_t line;  // left, top, right, bottom
  };
  const Case cases[] = {
      {KeyCode::LeftArrow, 0}, {KeyCode::UpArrow, 1}, {KeyCode::RightArrow, 2}, {KeyCode::DownArrow, 3},
      {GamepadButton::X, 0},   {GamepadButton::Y, 1}, {GamepadButton::B, 2},    {GamepadButton::A, 3},
  };
  ControlsScene scene(PlayOptions::Controls::Buttons);
  for (const Case& c : cases) {
    SCOPED_TRACE(Name(c.control));
    scene.Set(c.control, true);
    scene.Run(1);
    // Exactly the held control's line may be splitting; the other three must stay off.
    for (std::size_t line = 0; line < 4; ++line) {
      EXPECT_EQ(scene.Figure().splitLines[line]->split, line == c.line) << line;
    }
    scene.Set(c.control, false);
    scene.Run(1);
    EXPECT_FALSE(scene.Figure().splitLines[c.line]->split);
  }
}

// Enter, Space and Start replay only while the result dialog shows; Escape and Back lead back.
TEST(PlayControls, ReplayKeysWorkOnlyOnTheDialogAndBackKeysLeaveInBothSchemes) {
  const Control replays[] = {KeyCode::Return, KeyCode::Space, GamepadButton::Start};
  const Control backs[] = {KeyCode::Escape, GamepadButton::Back};
  // A fresh scene is built for each scheme and key, because a successful replay or return replaces
  // the running scene.
  for (PlayOptions::Controls controls : {PlayOptions::Controls::Sticks, PlayOptions::Controls::Buttons}) {
    for (const Control& replay : replays) {
      SCOPED_TRACE(Name(replay) + (controls == PlayOptions::Controls::Buttons ? " buttons" : " sticks"));
      ControlsScene scene(controls);
      // Turns null when this run's controller is destroyed, which is how a replay is told from a
      // run that simply goes on.
      const Engine::Handle<VexloScene> first = scene.Controller();
      // A complete press and release before the dialog must do nothing.
      scene.Set(replay, true);
      scene.Set(replay, false);
      scene.Run(2);
      ASSERT_TRUE(first.Get() != nullptr) << "replayed before the dialog";
      EXPECT_FALSE(scene.DialogShows());
      // Two seconds of frames, past the roughly 1.5 s at which the dialog shows.
      scene.Run(120);
      ASSERT_TRUE(scene.DialogShows());
      scene.Set(replay, true);
      // Press and release get separate frames here to show that the click comes with the release.
      scene.Run(1);
      EXPECT_TRUE(first.Get() != nullptr) << "a press alone does not click";
      scene.Set(replay, false);
      scene.Run(2);
      EXPECT_TRUE(first.Get() == nullptr) << "not replayed";
      // The new run starts without its dialog, and the check after it rules out that the key led
      // to the lobby instead.
      EXPECT_FALSE(scene.DialogShows());
      EXPECT_EQ(scene.runtime.FindObject(lobby_marker), nullptr);
    }
    for (const Control& back : backs) {
      SCOPED_TRACE(Name(back));
      ControlsScene scene(controls);
      // Pressed right after the start, with no dialog up: unlike replaying, going back does not
      // wait for the result.
      scene.Set(back, true);
      scene.Set(back, false);
      scene.Run(2);
      EXPECT_NE(scene.runtime.FindObject(lobby_marker), nullptr);
    }
  }
}

TEST(PlayControls, EachPlayTakesThePlayersSchemeUnlessTheCommandLineGaveOne) {
  using Pelk::Vexlo::PlayerSettings;
  struct Case {
    PlayerSettings::Controls setting;
    // Empty when the command line named no scheme; a value here wins over the stored setting.
    std::optional<PlayOptions::Controls> commandLine;
    bool sticks;
  };
  const Case cases[] = {{PlayerSettings::Controls::Buttons, std::nullopt, false},
                        {PlayerSettings::Controls::Sticks, std::nullopt, true},
                        {PlayerSettings::Controls::Buttons, PlayOptions::Controls::Sticks, true},
                        {PlayerSettings::Controls::Sticks, PlayOptions::Controls::Buttons, false}};
  // The settings are bound to the data folder of their first use in the process.
  const VexloTest::TempDir folder;
  const VexloTest::ScopedEnv dataFolder(Engine::DataFolders::privateDataVariable, folder.Path().string());
  Pelk::Vexlo::GameData& data = Pelk::Vexlo::GameData::Instance();
  // The data is one instance for the whole process, so an earlier test may already have set it up;
  // it is only initialised if not.
  if (!data.IsRestored()) data.SetupAsEmpty();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(PlayerSettings::Name(c.setting)) + (c.commandLine ? " given" : ""));
    // Stored before the scene is built, as the scheme's widgets are already expected right after
    // construction.
    PlayerSettings().SetControls(c.setting);
    ControlsScene scene(c.commandLine);
    // The two checks are opposites, so a scene with both schemes or with neither fails.
    EXPECT_EQ(scene.runtime.FindObject("LeftStick") != nullptr, c.sticks);
    EXPECT_EQ(scene.runtime.FindObject("SplitLeftBtn") != nullptr, !c.sticks);
  }
  // The settings outlive this test, so it ends on a fixed scheme, whichever row ran last, and then
  // removes the saved file.
  PlayerSettings().SetControls(PlayerSettings::Controls::Sticks);
  std::filesystem::remove(data.path);
}

}  // namespace
