/*
 * Builds the privacy page once, when its component wakes, and then polls the keys each frame until
 * something closes it. The button and the keys end in the same Close, which destroys the page's
 * own object.
 */
#include "platform/plugin/picker/PrivacyPage.h"

#include <string>

#include "platform/core/input/Input.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/plugin/picker/PageLayout.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"

namespace Engine::Plugin {
namespace {

// In the panel's coordinates, from its bottom left.
constexpr UI::Rect title_rect{40, 570, 920, 50};
// Spans y 120 to 550, which leaves 32 units above the Back button's top at 88 and 20 below the
// title's foot at 570.
constexpr UI::Rect text_rect{40, 120, 920, 430};
constexpr UI::Rect back_rect{40, 40, 160, 48};
constexpr UI::Rect hint_rect{220, 40, 740, 48};
constexpr Color hint_color{0.7f, 0.72f, 0.8f};
constexpr int hint_font_size = 18;
constexpr int title_font_size = 32;
constexpr int text_font_size = 24;

}  // namespace

PrivacyPage& PrivacyPage::Show(Runtime& runtime) {
  return runtime.CreateObject("PrivacyPage").AddComponent<PrivacyPage>();
}

void PrivacyPage::Awake() {
  GameObject& panel = PageLayout::Page(GetGameObject(), canvas_order);
  PageLayout::AddText(panel, "Title", title_rect, std::string(title), title_font_size);
  PageLayout::AddText(panel, "Text", text_rect, std::string(text), text_font_size, UI::Text::Alignment::UpperLeft);
  // The listener holds a handle rather than a bare pointer, so a click that comes after the page
  // is gone finds null and does nothing.
  const Handle<PrivacyPage> self(*this);
  PageLayout::AddButton(panel, "Back", back_rect, "Back").onClick.AddListener([self] {
    if (auto* page = self.Get()) page->Close();
  });
  PageLayout::AddText(panel, "Keys", hint_rect, "Esc or the pad's B also goes back", hint_font_size)
      .SetColor(hint_color);
}

void PrivacyPage::Update() {
  const Input& in = GetRuntime().GetInput();
  if (in.GetKeyDown(KeyCode::Escape) || in.GetGamepadButtonDown(GamepadButton::B)) Close();
}

void PrivacyPage::Close() { GetRuntime().Destroy(GetGameObject()); }

}  // namespace Engine::Plugin
