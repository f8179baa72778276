/*
 * Drives a menu of three buttons with queued keys, gamepad buttons and clicks, and checks which
 * widget is chosen, how it is coloured and how often it was clicked. The Menu fixture builds the
 * scene and fills the rows; its Tap and Pad queue input and run a frame, since nothing queued
 * takes effect until one runs. Tests then read the outcome through Chosen, ColorOf and the clicks
 * map, which the buttons' listeners fill.
 */
#include "platform/ui/events/MenuNavigation.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "UiScene.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"

namespace {

using Engine::GamepadButton;
using Engine::InputEvent;
using Engine::KeyCode;
using Engine::UI::Button;

// Dark enough that a brightened choice can be told by a greater red than 0.4.
constexpr Engine::Color grey{0.4f, 0.4f, 0.4f, 1.0f};

// Two rows of buttons, [a b] over [c], with a menu over them; clicks are counted by name.
struct Menu : testing::Test {
  Menu() {
    for (const auto& [name, x, y] : {std::tuple{"a", 0.0f, 100.0f}, {"b", 100.0f, 100.0f}, {"c", 0.0f, 0.0f}}) {
      Button& button = scene.Add<Button>(name, {x, y, 80.0f, 80.0f});
      button.GetComponent<Engine::UI::Graphic>()->SetColor(grey);
      // The entry for a name appears with its first click, so an empty map proves that no button
      // was clicked.
      button.onClick.AddListener([this, name = std::string(name)] { ++clicks[name]; });
      buttons[name] = &button;
    }
    menu.rows = {{*buttons["a"], *buttons["b"]}, {*buttons["c"]}};
  }
  // Press and release reach the same frame, so one call is one complete key stroke.
  void Tap(KeyCode key) {
    scene.In().Push(InputEvent::Key{key, true});
    scene.In().Push(InputEvent::Key{key, false});
    scene.Frame();
  }
  // Each change gets a frame of its own, so a test can look at the menu while the button is still
  // held.
  void Pad(GamepadButton button, bool pressed) {
    scene.In().Push(InputEvent::PadButton{0, button, pressed});
    scene.Frame();
  }
  std::string Chosen() const { return menu.Chosen() ? menu.Chosen()->GetGameObject().Name() : ""; }
  Engine::Color ColorOf(const char* name) { return buttons[name]->GetComponent<Engine::UI::Graphic>()->GetColor(); }

  // Must stay the first member: menu is a reference into it, and buttons holds pointers to
  // components it owns.
  UiScene scene;
  Engine::UI::MenuNavigation& menu = scene.canvasObject.AddComponent<Engine::UI::MenuNavigation>();
  std::map<std::string, Button*> buttons;
  std::map<std::string, int> clicks;
};

TEST_F(Menu, ArrowsAndTheDPadChooseAButtonAndEnterSpaceOrAClickIt) {
  scene.Frame();
  Tap(KeyCode::Return);
  EXPECT_TRUE(clicks.empty()) << "nothing is chosen before the first arrow";

  Tap(KeyCode::RightArrow);  // the first arrow chooses the first button
  EXPECT_EQ(Chosen(), "a");
  EXPECT_GT(ColorOf("a").r, grey.r);
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(Chosen(), "b");
  EXPECT_EQ(ColorOf("a").r, grey.r) << "the last choice shows as it was";
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(Chosen(), "b") << "no way past the row's end";
  Pad(GamepadButton::DPadDown, true);
  EXPECT_EQ(Chosen(), "c") << "the next row has no second column: its last";
  Pad(GamepadButton::DPadDown, false);

  Tap(KeyCode::Return);
  Tap(KeyCode::Space);
  Pad(GamepadButton::A, true);
  EXPECT_EQ(clicks["c"], 2) << "a held press clicks on its release";
  Pad(GamepadButton::A, false);
  EXPECT_EQ(clicks["c"], 3);
  // Uses count because operator[] would insert the missing names.
  EXPECT_EQ(clicks.count("a") + clicks.count("b"), 0u);
}

TEST_F(Menu, TheKeysDoNothingWhileNotAllowedOrWhileAFieldHasTheKeyboard) {
  bool allowed = false;
  menu.allowed = [&allowed] { return allowed; };
  scene.Frame();
  Tap(KeyCode::DownArrow);
  Tap(KeyCode::Return);
  EXPECT_EQ(Chosen(), "");
  allowed = true;
  // Choosing "a" also shows that the earlier arrow left no trace; had it chosen "a" then, this one
  // would have moved down to "c".
  Tap(KeyCode::DownArrow);
  EXPECT_EQ(Chosen(), "a");

  scene.Add<Engine::UI::InputField>("field", {300.0f, 0.0f, 80.0f, 80.0f});
  scene.Click({340.0f, 40.0f});
  ASSERT_NE(scene.ui.Events().Focused(), nullptr);
  // Without the focused field this arrow would move the choice from "a" to "b".
  Tap(KeyCode::RightArrow);
  Tap(KeyCode::Return);
  EXPECT_EQ(Chosen(), "a");
  EXPECT_TRUE(clicks.empty());
}

TEST_F(Menu, TheChoiceFollowsItsWidgetWhenTheRowsChangeAndStartsAgainOnceItIsGone) {
  scene.Frame();
  ASSERT_TRUE(menu.Choose(*buttons["b"]));
  EXPECT_GT(ColorOf("b").r, grey.r);
  // "b" moves from the first row to the third, so a choice kept as row and column would now point
  // elsewhere.
  menu.rows = {{}, {*buttons["c"]}, {*buttons["a"], *buttons["b"]}};
  EXPECT_EQ(Chosen(), "b") << "still chosen where it now is";
  Tap(KeyCode::UpArrow);
  EXPECT_EQ(Chosen(), "c");
  Tap(KeyCode::UpArrow);
  EXPECT_EQ(Chosen(), "c") << "an empty row above is passed over, and there is none beyond";

  menu.rows = {{*buttons["a"], *buttons["b"]}};
  EXPECT_EQ(Chosen(), "") << "taken out of the rows: no longer chosen";
  Tap(KeyCode::Return);
  EXPECT_TRUE(clicks.empty());
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(Chosen(), "a") << "the next arrow starts from the first widget";
  // "c" lost its highlight although it had already left the rows when the choice ended.
  EXPECT_EQ(ColorOf("c").r, grey.r);

  Engine::UI::Button& outside = scene.Add<Button>("outside", {300.0f, 300.0f, 80.0f, 80.0f});
  EXPECT_FALSE(menu.Choose(outside));
  EXPECT_EQ(Chosen(), "a");
}

}  // namespace
