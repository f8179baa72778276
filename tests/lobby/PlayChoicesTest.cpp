// The lobby's choices for the next play (difficulty, No fail, How to play) and the help page, on
// the lobby as the app builds it on a headless host; and which input the player used last.
#include "lobby/PlayChoices.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "LobbyFixture.h"
#include "SettingsFolder.h"
#include "lobby/HowToPlay.h"
#include "lobby/LastInput.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/events/MenuNavigation.h"
#include "platform/ui/widgets/Text.h"

namespace Pelk::Vexlo {
namespace {

using Difficulty = PlayerSettings::Difficulty;
using Engine::GamepadButton;
using Engine::KeyCode;
using LobbyTest::Lobby;
using LobbyTest::SettingsFolder;

class PlayChoicesTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { SettingsFolder::Prepare(); }
  void SetUp() override { SettingsFolder::Reset(); }
  void TearDown() override { SettingsFolder::Reset(); }

  static PlayChoices& Choices(Lobby& lobby) {
    return *lobby.runtime.FindObject(PlayChoices::object_name)->GetComponent<PlayChoices>();
  }
  static void Tap(Lobby& lobby, KeyCode key) {
    lobby.runtime.GetInput().Push(Engine::InputEvent::Key{key, true});
    lobby.runtime.GetInput().Push(Engine::InputEvent::Key{key, false});
    lobby.runtime.Step(Lobby::frame);
  }
  static void Pad(Lobby& lobby, GamepadButton button) {
    lobby.runtime.GetInput().Push(Engine::InputEvent::PadButton{0, button, true});
    lobby.runtime.GetInput().Push(Engine::InputEvent::PadButton{0, button, false});
    lobby.runtime.Step(Lobby::frame);
  }
  static bool Marked(Lobby& lobby, std::size_t difficulty) {
    return Choices(lobby).difficultyMarks[difficulty]->IsActiveSelf();
  }
};

TEST_F(PlayChoicesTest, TheDifficultyAndNoFailAreChosenByAFingerMarkedAndKeptInTheSettings) {
  Lobby lobby;
  PlayChoices& choices = Choices(lobby);
  EXPECT_TRUE(Marked(lobby, 1)) << "Normal when nothing was chosen";
  EXPECT_FALSE(choices.noFailTg->IsOn());
  lobby.Click(*choices.difficultyBtns[2]);
  EXPECT_EQ(PlayerSettings().GetDifficulty(), Difficulty::Hard);
  EXPECT_TRUE(Marked(lobby, 2));
  EXPECT_FALSE(Marked(lobby, 1));
  lobby.Click(*choices.noFailTg);
  EXPECT_TRUE(PlayerSettings().NoFail());
  // Kept in the file, as the last choice for the next start.
  const std::string saved = SettingsFolder::Text();
  EXPECT_NE(saved.find("\"settings_difficulty\":\"hard\""), std::string::npos) << saved;
  EXPECT_NE(saved.find("\"settings_no_fail\":\"True\""), std::string::npos) << saved;
  // A change made elsewhere (the Settings page) shows here at once.
  PlayerSettings().SetDifficulty(Difficulty::Easy);
  PlayerSettings().SetNoFail(false);
  EXPECT_TRUE(Marked(lobby, 0));
  EXPECT_FALSE(choices.noFailTg->IsOn());
}

TEST_F(PlayChoicesTest, ThePadReachesTheChoicesBesideTheQuickStartsAndHowToPlayInTheBottomRow) {
  Lobby lobby;
  const Engine::UI::MenuNavigation& menu =
      *lobby.runtime.FindObject("Canvas")->GetComponent<Engine::UI::MenuNavigation>();
  // Down to the quick starts (no recent songs), then right past them to the difficulty.
  Pad(lobby, GamepadButton::DPadDown);
  Pad(lobby, GamepadButton::DPadDown);
  for (int i = 0; i < 3; ++i) Pad(lobby, GamepadButton::DPadRight);
  EXPECT_EQ(menu.Chosen(), Choices(lobby).difficultyBtns[0].Get());
  Pad(lobby, GamepadButton::A);
  EXPECT_EQ(PlayerSettings().GetDifficulty(), Difficulty::Easy);
  for (int i = 0; i < 3; ++i) Pad(lobby, GamepadButton::DPadRight);
  EXPECT_EQ(menu.Chosen(), Choices(lobby).noFailTg.Get());
  Pad(lobby, GamepadButton::A);
  EXPECT_TRUE(PlayerSettings().NoFail());
  // How to play lies right of Mute in the bottom row.
  Pad(lobby, GamepadButton::DPadDown);
  for (int i = 0; i < 5; ++i) Pad(lobby, GamepadButton::DPadLeft);
  Pad(lobby, GamepadButton::DPadRight);
  EXPECT_EQ(menu.Chosen(), Choices(lobby).helpBtn.Get());
}

TEST_F(PlayChoicesTest, HowToPlayOpensTheHelpAsAPageForTheInputLastUsedAndAnyKeyClosesItAlone) {
  Lobby lobby;
  PlayChoices& choices = Choices(lobby);
  LastInput::SetLast(LastInput::Kind::Pad);
  choices.OpenHelp();
  lobby.runtime.Step(Lobby::frame);
  HowToPlay& help = *choices.help;
  ASSERT_TRUE(help.IsOpen());
  EXPECT_EQ(help.ShownKind(), LastInput::Kind::Pad);
  EXPECT_EQ(help.move.caption->GetText(), "The left stick moves the figure");
  EXPECT_EQ(help.pauseTxt->GetText(), "Pause: Start");
  EXPECT_TRUE(lobby.Controller()->PageOpen()) << "the lobby's keys leave it alone";
  // Escape closes the page, and is no exit press for the lobby behind it.
  Tap(lobby, KeyCode::Escape);
  EXPECT_FALSE(help.IsOpen());
  lobby.runtime.Step(Lobby::frame);
  EXPECT_FALSE(lobby.Controller()->PageOpen());
  EXPECT_TRUE(lobby.Toasts(LobbySceneBuilder::exit_hint_name).empty()) << "no exit hint";
  // A click is the pointer used last: the page then draws touch.
  lobby.Click(*choices.helpBtn);
  EXPECT_TRUE(help.IsOpen());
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
      {"a pad's button", Engine::InputEvent::PadButton{0, GamepadButton::A, true}, LastInput::Kind::Pad,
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
