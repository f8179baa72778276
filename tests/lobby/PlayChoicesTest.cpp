// The lobby's choices for the next play (difficulty, No fail, How to play) and the help page, on
// the lobby as the app builds it on a headless host; and which input the player used last.
#include "lobby/PlayChoices.h"

#include <gtest/gtest.h>

#include <string>

#include "PlayStandIn.h"
#include "PointerClick.h"
#include "ScriptedPlugin.h"
#include "SettingsFolder.h"
#include "lobby/HowToPlay.h"
#include "lobby/LastInput.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbySceneBuilder.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/host/Host.h"
#include "platform/ui/widgets/Text.h"

namespace Pelk::Vexlo {
namespace {

using Difficulty = PlayerSettings::Difficulty;
using Engine::KeyCode;
using LobbyTest::SettingsFolder;

constexpr float frame = 0.1f;

class PlayChoicesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { SettingsFolder::Prepare(); }
  void SetUp() override {
    SettingsFolder::Reset();
    LobbySceneBuilder::Register(runtime);
    LobbyTest::PlayStandIn::Register(runtime);
    runtime.LoadScene(LobbySceneBuilder::path);
    runtime.Step(frame);
  }
  void TearDown() override { SettingsFolder::Reset(); }

  PlayChoices& Choices() { return *runtime.FindObject(PlayChoices::object_name)->GetComponent<PlayChoices>(); }
  LobbyScene& Lobby() { return *runtime.FindObject(LobbySceneBuilder::controller_name)->GetComponent<LobbyScene>(); }
  void Click(const Engine::Component& widget) { LobbyTest::ClickOn(runtime, widget, frame); }
  void Tap(KeyCode key) {
    runtime.GetInput().Push(Engine::InputEvent::Key{key, true});
    runtime.GetInput().Push(Engine::InputEvent::Key{key, false});
    runtime.Step(frame);
  }
  bool Marked(std::size_t difficulty) { return Choices().difficultyMarks[difficulty]->IsActiveSelf(); }

  LobbyTest::ScriptedPlugin plugin;
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
};

TEST_F(PlayChoicesTest, TheDifficultyAndNoFailAreChosenByAFingerMarkedAndKeptInTheSettings) {
  EXPECT_TRUE(Marked(1)) << "Normal when nothing was chosen";
  EXPECT_EQ(Choices().noFailTxt->GetText(), "No fail: off");
  Click(*Choices().difficultyBtns[2]);
  EXPECT_EQ(PlayerSettings().GetDifficulty(), Difficulty::Hard);
  EXPECT_TRUE(Marked(2));
  EXPECT_FALSE(Marked(1));
  Click(*Choices().noFailBtn);
  EXPECT_TRUE(PlayerSettings().NoFail());
  EXPECT_EQ(Choices().noFailTxt->GetText(), "No fail: on");
  // Kept in the file, as the last choice for the next start.
  const std::string saved = SettingsFolder::Text();
  EXPECT_NE(saved.find("\"settings_difficulty\":\"hard\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"settings_no_fail\":\"True\""), std::string::npos) << saved;
}

TEST_F(PlayChoicesTest, TheArrowsReachTheChoicesRowWhereItLiesUnderTheQuickStartsAndEnterChooses) {
  // The first arrow chooses Select music; down to the quick starts, down again to the choices.
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::Return);
  EXPECT_EQ(PlayerSettings().GetDifficulty(), Difficulty::Easy);
  EXPECT_TRUE(Marked(0));
  // Right along the row to No fail, and down to the bottom row: Exit takes the column's last.
  Tap(KeyCode::RightArrow);
  Tap(KeyCode::RightArrow);
  Tap(KeyCode::RightArrow);
  Tap(KeyCode::Return);
  EXPECT_TRUE(PlayerSettings().NoFail());
}

TEST_F(PlayChoicesTest, HowToPlayOpensTheHelpAsAPageForTheInputLastUsedAndAnyKeyClosesIt) {
  // Reached on a pad: down three rows to the choices, right along them to How to play, A.
  const auto press = [this](Engine::GamepadButton button) {
    runtime.GetInput().Push(Engine::InputEvent::PadButton{0, button, true});
    runtime.GetInput().Push(Engine::InputEvent::PadButton{0, button, false});
    runtime.Step(frame);
  };
  for (int i = 0; i < 3; ++i) press(Engine::GamepadButton::DPadDown);
  for (int i = 0; i < 4; ++i) press(Engine::GamepadButton::DPadRight);
  press(Engine::GamepadButton::A);
  HowToPlay& help = *Choices().help;
  ASSERT_TRUE(help.IsOpen());
  EXPECT_EQ(help.ShownKind(), LastInput::Kind::Pad);
  EXPECT_EQ(help.move.caption->GetText(), "The left stick moves the figure");
  EXPECT_EQ(help.pauseTxt->GetText(), "Pause: Start");
  EXPECT_TRUE(Lobby().PageOpen()) << "the lobby's keys leave it alone";
  // Escape closes the page, and is no exit press for the lobby behind it.
  Tap(KeyCode::Escape);
  EXPECT_FALSE(help.IsOpen());
  runtime.Step(frame);
  EXPECT_FALSE(Lobby().PageOpen());
  Engine::GameObject* canvas = runtime.ActiveScene().Find("Canvas");
  for (std::size_t i = 0; i < canvas->ChildCount(); ++i)
    EXPECT_NE(canvas->GetChild(i).Name(), LobbySceneBuilder::exit_hint_name) << "no exit hint";
  // The pointer used last: the page draws touch.
  Click(*Choices().helpBtn);
  EXPECT_EQ(help.ShownKind(), LastInput::Kind::Touch);
  EXPECT_EQ(help.footerTxt->GetText(), "Tap to close");
}

TEST(LastInput, TheKindOfTheFramesPressesTheKeyboardFirstAndAStickCountsWhenPushedFar) {
  struct Case {
    const char* name;
    Engine::InputEvent event;
    std::optional<LastInput::Kind> pressed;
    std::optional<LastInput::Kind> used;
  };
  const Case cases[] = {
      {"a key", Engine::InputEvent::Key{KeyCode::W, true}, LastInput::Kind::Keys, LastInput::Kind::Keys},
      {"a pad's button", Engine::InputEvent::PadButton{0, Engine::GamepadButton::A, true}, LastInput::Kind::Pad,
       LastInput::Kind::Pad},
      {"the mouse", Engine::InputEvent::PointerButton{0, true}, LastInput::Kind::Touch, LastInput::Kind::Touch},
      {"a stick pushed far", Engine::InputEvent::PadStick{0, 0, {0.8f, 0.0f}}, std::nullopt, LastInput::Kind::Pad},
      {"a stick barely moved", Engine::InputEvent::PadStick{0, 1, {0.1f, 0.0f}}, std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Input input;
    input.Push(c.event);
    input.BeginFrame(1);
    EXPECT_EQ(LastInput::Pressed(input), c.pressed);
    EXPECT_EQ(LastInput::Used(input), c.used);
  }
}

}  // namespace
}  // namespace Pelk::Vexlo
