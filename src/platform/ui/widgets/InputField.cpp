/*
 * Edits UTF-8 text at a caret held as a byte offset, while CaretPosition and the character limit
 * count code points. SetText and typed input both pass through Insert, which filters one character
 * at a time. Keys count only while the field has focus; Return gives the focus up, and OnFocusLost
 * then reports the end of editing before the submit.
 */
#include "platform/ui/widgets/InputField.h"

#include <utility>

#include "platform/core/input/Input.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/events/EventRouter.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/Text.h"

namespace Engine::UI {

namespace {

// Bytes after the first of a multi-byte character have the top bits 10, so "é" (C3 A9) counts as
// one code point.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u; }

std::size_t CodePoints(const std::string& text, std::size_t end) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < end && i < text.size(); ++i) count += IsContinuation(text[i]) ? 0 : 1;
  return count;
}

std::size_t NextStart(const std::string& text, std::size_t at) {
  if (at >= text.size()) return text.size();
  ++at;
  while (at < text.size() && IsContinuation(text[at])) ++at;
  return at;
}

std::size_t PreviousStart(const std::string& text, std::size_t at) {
  if (at == 0) return 0;
  --at;
  while (at > 0 && IsContinuation(text[at])) --at;
  return at;
}

}  // namespace

void InputField::SetText(std::string value) {
  // The old text is set aside so that Insert starts from empty and applies the limit and content
  // type to the new value. Setting the same text again raises no change event.
  const std::string before = std::exchange(text, {});
  caret = 0;
  Insert(value);
  if (text != before) Changed();
  Show();
}

void InputField::SetTextComponent(Text* label) {
  textComponent = label;
  Show();
}

void InputField::SetPlaceholder(Graphic* graphic) {
  placeholder = graphic;
  Show();
}

std::size_t InputField::CaretPosition() const { return CodePoints(text, caret); }

void InputField::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  EventRouter& events = UISystem::Of(*this).Events();
  // A key or a pad's button presses no place: it hands the focus over here.
  if (event.byKeys && IsInteractable()) {
    events.SetFocus(this);
    pressedByKeys = true;
  }
  // The router has handed this field the focus already; a field that cannot be used gives it up.
  if (!IsInteractable() && events.Focused() == this) events.SetFocus(nullptr);
}

void InputField::OnFocusGained() {
  // With the flag left down, the matching OnFocusLost raises no end-of-edit event.
  if (!IsInteractable()) return;
  focused = true;
  caret = text.size();
}

void InputField::OnFocusLost() {
  if (!focused) return;
  focused = false;
  onEndEdit.Invoke(text);
  // Resetting the flag while reading it keeps a later loss of focus without Return from
  // submitting.
  if (std::exchange(submitting, false)) onSubmit.Invoke(text);
}

void InputField::OnKeyboardInput(const Input& input) {
  if (!focused) return;
  // The key that pressed the field neither types nor submits.
  if (std::exchange(pressedByKeys, false)) return;
  // Typed text goes in before Backspace and the arrows act, so a letter and a Backspace in the
  // same frame cancel out.
  bool changed = Insert(input.TypedText());
  if (input.GetKeyDown(KeyCode::Backspace) && caret > 0) {
    const std::size_t start = PreviousStart(text, caret);
    // Removes a whole code point: with the caret at 2 after "é", start is 0 and both bytes go.
    text.erase(start, caret - start);
    caret = start;
    changed = true;
  }
  if (input.GetKeyDown(KeyCode::LeftArrow)) caret = PreviousStart(text, caret);
  if (input.GetKeyDown(KeyCode::RightArrow)) caret = NextStart(text, caret);
  if (changed) Changed();
  Show();
  if (input.GetKeyDown(KeyCode::Return)) {
    // Must be set before the focus is dropped, because OnFocusLost reads it.
    submitting = true;
    UISystem::Of(*this).Events().SetFocus(nullptr);
  }
}

bool InputField::Insert(const std::string& typed) {
  bool inserted = false;
  for (std::size_t at = 0; at < typed.size();) {
    const std::size_t next = NextStart(typed, at);
    std::string character = typed.substr(at, next - at);
    at = next;
    if (character == "\n" || character == "\r") continue;
    // A refused character is skipped and the rest still tried, so "1a2" enters an empty
    // non-Standard field as "12", limit permitting.
    if (!Accepts(character, CodePoints(text, caret))) continue;
    text.insert(caret, character);
    caret += character.size();
    inserted = true;
  }
  return inserted;
}

bool InputField::Accepts(const std::string& character, std::size_t codePointsBefore) const {
  // A limit of 0 means no limit.
  if (characterLimit > 0 && CodePoints(text, text.size()) >= characterLimit) return false;
  if (contentType == ContentType::Standard) return true;
  if (character.size() != 1) return false;
  const char c = character[0];
  // No digit may go in front of a leading minus: 3 typed at the start of "-5" would give "3-5".
  if (c >= '0' && c <= '9') return !(codePointsBefore == 0 && !text.empty() && text[0] == '-');
  return c == '-' && codePointsBefore == 0 && (text.empty() || text[0] != '-');
}

void InputField::Changed() { onValueChanged.Invoke(text); }

void InputField::Show() {
  if (Text* label = textComponent.Get()) label->SetText(text);
  // The placeholder is enabled exactly while the text is empty, whether or not the field has
  // focus.
  if (Graphic* shown = placeholder.Get()) shown->SetEnabled(text.empty());
}

}  // namespace Engine::UI
