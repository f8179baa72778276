/*
 * Checks what buttons and toggles share as selectables, namely clicks, interactability and tint,
 * by sending pointer input through a UiScene. Each test builds its own scene, so no state passes
 * between them. Clicks arrive at listeners that record into local variables, and the expectations
 * compare those records with the widget's state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Toggle.h"

namespace {

using Engine::Color;
using Engine::UI::Button;
using Engine::UI::CanvasGroup;
using Engine::UI::Graphic;
using Engine::UI::Selectable;
using Engine::UI::Toggle;

TEST(Button, ClickCallsTheListenersInTheOrderTheyWereAdded) {
  UiScene scene;
  Button& button = scene.Add<Button>("button", {0, 0, 100, 100});
  std::vector<std::string> calls;
  button.onClick.AddListener([&] { calls.push_back("first"); });
  // The returned handle is what RemoveListener needs to take out this one listener and leave its
  // neighbours in order.
  const auto removed = button.onClick.AddListener([&] { calls.push_back("removed"); });
  button.onClick.AddListener([&] {
    calls.push_back("second");
    button.onClick.AddListener([&] { calls.push_back("late"); });  // joins from the next click
  });
  button.onClick.RemoveListener(removed);
  scene.Click({50, 50});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
  calls.clear();
  // This click adds another "late" listener as well, yet only the one from the first click is
  // heard; a third click would record two.
  scene.Click({50, 50});
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "late"}));
}

TEST(Button, ANonInteractableButtonOrOneUnderANonInteractableGroupDoesNotClick) {
  UiScene scene;
  Button& button = scene.Add<Button>("button", {0, 0, 100, 100});
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  button.SetInteractable(false);
  scene.Click({50, 50});
  EXPECT_EQ(clicks, 0);
  button.SetInteractable(true);
  // The group sits on the canvas object, the button's parent, so it disables the button from above
  // while the button's own flag stays true.
  CanvasGroup& group = scene.canvasObject.AddComponent<CanvasGroup>();
  group.SetInteractable(false);
  scene.Click({50, 50});
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(button.CurrentState(), Selectable::State::Disabled);
  group.SetInteractable(true);
  scene.Click({50, 50});
  EXPECT_EQ(clicks, 1);
}

TEST(Button, TintFollowsHoverPressAndDisabledStates) {
  UiScene scene;
  Button& button = scene.Add<Button>("button", {0, 0, 100, 100});
  Graphic& face = *button.TargetGraphic();
  face.SetColor({1.0f, 0.5f, 0.0f, 1.0f});
  const Selectable::ColorBlock colors = button.Colors();
  EXPECT_EQ(face.Tint(), colors.normal);
  // MouseTo only queues the move, so a frame must follow; MouseDown and MouseUp run their own.
  scene.MouseTo({50, 50});
  scene.Frame();
  EXPECT_EQ(face.Tint(), colors.highlighted);
  scene.MouseDown({50, 50});
  EXPECT_EQ(face.Tint(), colors.pressed);
  EXPECT_EQ(face.EffectiveColor(), Graphic::Multiply(face.GetColor(), colors.pressed));
  scene.MouseTo({500, 500});  // held, but off the button
  scene.Frame();
  EXPECT_EQ(face.Tint(), colors.normal);
  scene.MouseUp({500, 500});
  button.SetInteractable(false);
  // No frame runs in between: the setter itself brings the tint up to date.
  EXPECT_EQ(face.Tint(), colors.disabled);
  // The tint lies over the colour: the colour itself is untouched.
  EXPECT_EQ(face.GetColor(), (Color{1.0f, 0.5f, 0.0f, 1.0f}));
}

TEST(Toggle, AClickFlipsItAndNotifiesButSettingWithoutNotifyIsSilent) {
  UiScene scene;
  Toggle& toggle = scene.Add<Toggle>("toggle", {0, 0, 100, 100});
  Graphic& mark = scene.Add<Graphic>(toggle.GetGameObject(), "mark", {10, 10, 20, 20});
  mark.SetRaycastTarget(false);
  toggle.SetCheckMark(&mark);
  // Attaching the mark applies the toggle's present state at once, and a new toggle is off.
  EXPECT_FALSE(mark.IsEnabled());
  std::vector<bool> heard;
  toggle.onValueChanged.AddListener([&](bool on) { heard.push_back(on); });

  toggle.SetIsOnWithoutNotify(true);
  EXPECT_TRUE(toggle.IsOn());
  EXPECT_TRUE(mark.IsEnabled());
  EXPECT_TRUE(heard.empty());

  // The toggle was silently set on, so the click turns it off and false is the first value heard.
  scene.Click({50, 50});
  EXPECT_FALSE(toggle.IsOn());
  toggle.SetIsOn(true);
  toggle.SetIsOn(true);  // no change, no call
  EXPECT_EQ(heard, (std::vector<bool>{false, true}));

  toggle.SetInteractable(false);
  scene.Click({50, 50});
  EXPECT_TRUE(toggle.IsOn());
}

}  // namespace
