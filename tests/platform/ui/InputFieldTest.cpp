/*
 * Drives a text field the way a user would: the helpers push input events into the scene and run
 * frames, and the field turns them into text, caret moves and callbacks. The three listeners write
 * to one shared list, so a test can compare both the values reported and their order. Most tests
 * click the field first, because text reaches it only while it has the focus.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/ui/events/EventRouter.h"
#include "platform/ui/widgets/InputField.h"
#include "platform/ui/widgets/Text.h"

namespace {

using Engine::KeyCode;
using Engine::UI::InputField;
using Engine::UI::Text;

// The scene is declared first because members are initialised in order and the references below
// come from it.
struct Field : ::testing::Test {
  UiScene scene;
  InputField& field = scene.Add<InputField>("field", {0, 0, 300, 60});
  Text& label = scene.Add<Text>(field.GetGameObject(), "label", {0, 0, 300, 60});
  Text& placeholder = scene.Add<Text>(field.GetGameObject(), "placeholder", {0, 0, 300, 60});
  std::vector<std::string> events;

  Field() {
    // Both texts cover the whole field, so as raycast targets they could take the press meant for
    // it.
    label.SetRaycastTarget(false);
    placeholder.SetRaycastTarget(false);
    field.SetTextComponent(&label);
    field.SetPlaceholder(&placeholder);
    field.onValueChanged.AddListener([this](const std::string& t) { events.push_back("changed " + t); });
    field.onEndEdit.AddListener([this](const std::string& t) { events.push_back("end " + t); });
    field.onSubmit.AddListener([this](const std::string& t) { events.push_back("submit " + t); });
  }
  void Type(const std::string& text) {
    scene.In().Push(Engine::InputEvent::Text{text});
    scene.Frame();
  }
  void Key(KeyCode key) {
    scene.In().Push(Engine::InputEvent::Key{key, true});
    scene.Frame();
    // No frame runs here: the release waits in the queue for the next Frame, which a later Type,
    // Key or test step runs.
    scene.In().Push(Engine::InputEvent::Key{key, false});
  }
};

TEST_F(Field, TypingNeedsTheFocusThatAPressGives) {
  Type("ignored");
  EXPECT_EQ(field.GetText(), "");
  scene.Click({10, 10});
  EXPECT_TRUE(field.IsFocused());
  EXPECT_EQ(scene.ui.Events().Focused(), &field);
  Type("hi");
  EXPECT_EQ(field.GetText(), "hi");
  EXPECT_EQ(label.GetText(), "hi");
  EXPECT_FALSE(placeholder.IsEnabled());
  EXPECT_EQ(field.CaretPosition(), 2u);
}

TEST_F(Field, IntegerContentRejectsLettersAndTakesOneLeadingMinus) {
  field.SetContentType(InputField::ContentType::IntegerNumber);
  scene.Click({10, 10});
  // Characters are filtered one by one, so the digits survive although the letters around them are
  // dropped.
  Type("4a2b");
  EXPECT_EQ(field.GetText(), "42");
  // The caret is at 2, behind the digits, where a minus is refused. Two steps left bring it to 0,
  // where the first minus goes in; the second then meets the caret at 1 and is refused.
  Type("-");
  EXPECT_EQ(field.GetText(), "42");
  Key(KeyCode::LeftArrow);
  Key(KeyCode::LeftArrow);
  Type("-");
  Type("-");
  Key(KeyCode::LeftArrow);
  Type("7");  // nothing goes before the sign
  EXPECT_EQ(field.GetText(), "-42");
  // Text set from code passes the same filter: the minus follows digits by then, so it goes too.
  field.SetText("x12-3y");
  EXPECT_EQ(field.GetText(), "123");
}

TEST_F(Field, CaretEditingAndTheCharacterLimitCountCodePoints) {
  field.SetCharacterLimit(4);
  scene.Click({10, 10});
  // The accented letter takes two bytes in UTF-8 but counts as one towards the limit and the
  // caret. With 2 of 4 places used, "bcd" adds "bc" at position 1 and leaves the caret at 3.
  // Backspace must then remove the whole letter, not its last byte.
  Type("aé");
  Key(KeyCode::LeftArrow);
  Type("bcd");  // only two more fit
  EXPECT_EQ(field.GetText(), "abcé");
  EXPECT_EQ(field.CaretPosition(), 3u);
  Key(KeyCode::RightArrow);
  Key(KeyCode::Backspace);
  EXPECT_EQ(field.GetText(), "abc");
  Key(KeyCode::RightArrow);  // already at the end
  EXPECT_EQ(field.CaretPosition(), 3u);
}

TEST_F(Field, EnterEndsTheEditThenSubmits) {
  scene.Click({10, 10});
  Type("12");
  // Drops the change reports from typing, leaving only what the key causes.
  events.clear();
  Key(KeyCode::Return);
  EXPECT_EQ(events, (std::vector<std::string>{"end 12", "submit 12"}));
  EXPECT_FALSE(field.IsFocused());
  EXPECT_EQ(scene.ui.Events().Focused(), nullptr);
}

TEST_F(Field, PressingElsewhereEndsTheEditWithoutSubmitting) {
  scene.Click({10, 10});
  Type("7");
  events.clear();
  scene.Click({900, 600});
  EXPECT_EQ(events, (std::vector<std::string>{"end 7"}));
  EXPECT_FALSE(field.IsFocused());
}

TEST_F(Field, ANonInteractableFieldTakesNoText) {
  field.SetInteractable(false);
  scene.Click({10, 10});
  Type("5");
  EXPECT_EQ(field.GetText(), "");
  EXPECT_EQ(scene.ui.Events().Focused(), nullptr);
}

TEST_F(Field, HidingTheFocusedFieldEndsTheEdit) {
  scene.Click({10, 10});
  Type("9");
  events.clear();
  // The checks come after a frame, in which the router has let go of the hidden field.
  field.GetGameObject().SetActive(false);
  scene.Frame();
  EXPECT_EQ(scene.ui.Events().Focused(), nullptr);
  EXPECT_EQ(events, (std::vector<std::string>{"end 9"}));
  EXPECT_FALSE(field.IsFocused());
}

}  // namespace
