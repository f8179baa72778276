#pragma once

#include <cstddef>
#include <string>

#include "platform/core/object/Handle.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/events/UIEvent.h"
#include "platform/ui/widgets/Selectable.h"

namespace Engine::UI {

class Graphic;
class Text;

// A one-line text entry. A pointer going down on it gives it the keyboard focus (when
// interactable), and so does a key or a pad's button pressing it (MenuNavigation), whose own
// press neither types nor submits; while focused, typed text goes in at the caret, Backspace deletes before it,
// the arrow keys move it, and Enter ends the edit and submits. Losing the focus any other way
// ends the edit without submitting. Characters the content type refuses and those past the
// character limit (counted in code points; 0 means none) are dropped one by one.
// IntegerNumber takes digits and one leading minus sign.
//
// Events: onValueChanged after each change of the text by typing or SetText, onEndEdit when
// focus is lost, then onSubmit for Enter; all with the text.
class InputField : public Selectable, public FocusHandler {
 public:
  enum class ContentType { Standard, IntegerNumber };

  UIEvent<const std::string&> onValueChanged;
  UIEvent<const std::string&> onEndEdit;
  UIEvent<const std::string&> onSubmit;

  const std::string& GetText() const { return text; }
  // Keeps what the content type and limit allow; notifies when the text changes.
  void SetText(std::string value);
  ContentType GetContentType() const { return contentType; }
  void SetContentType(ContentType value) { contentType = value; }
  std::size_t CharacterLimit() const { return characterLimit; }
  void SetCharacterLimit(std::size_t value) { characterLimit = value; }
  // The label that shows the text, and what shows while the text is empty.
  void SetTextComponent(Text* label);
  void SetPlaceholder(Graphic* graphic);

  bool IsFocused() const { return focused; }
  // The caret's place, in code points from the start.
  std::size_t CaretPosition() const;

  void OnPointerDown(const PointerEventData& event) override;
  void OnFocusGained() override;
  void OnFocusLost() override;
  void OnKeyboardInput(const Input& input) override;

 private:
  // Inserts what the rules allow at the caret; returns whether anything went in.
  bool Insert(const std::string& typed);
  bool Accepts(const std::string& character, std::size_t codePointsBefore) const;
  void Changed();
  void Show();

  std::string text;
  ContentType contentType = ContentType::Standard;
  std::size_t characterLimit = 0;
  std::size_t caret = 0;  // a byte offset at a code point's start
  bool focused = false;
  bool submitting = false;
  bool pressedByKeys = false;
  Handle<Text> textComponent;
  Handle<Graphic> placeholder;
};

}  // namespace Engine::UI
