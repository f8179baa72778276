/*
 * Builds the parts of a picker page from UI components. Page sets up the canvas, a backdrop and a
 * panel of fixed size, and returns the panel for the caller to fill. AddButton is put together
 * from AddImage and AddText, so colours and caption size come from the shared constants.
 */
#include "platform/plugin/picker/PageLayout.h"

#include <utility>

#include "platform/core/object/GameObject.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"

namespace Engine::Plugin {

GameObject& PageLayout::Page(GameObject& root, int order) {
  root.AddComponent<UI::Canvas>().SetSortingOrder(order);
  auto& backdrop = root.CreateChild("Backdrop").AddComponent<UI::Image>();
  backdrop.SetColor(backdrop_color);
  UI::RectTransform& whole = backdrop.GetRectTransform();
  // Anchors on opposite corners with no size delta stretch the backdrop over its whole parent,
  // whatever its size.
  whole.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  whole.SetSizeDelta({0.0f, 0.0f});
  auto& panel = root.CreateChild("Panel").AddComponent<UI::Image>();
  panel.SetColor(panel_color);
  panel.SetRaycastTarget(false);
  panel.GetRectTransform().SetSizeDelta({panel_width, panel_height});
  return panel.GetGameObject();
}

UI::Image& PageLayout::AddImage(GameObject& parent, const char* name, UI::Rect r, Color color) {
  auto& image = UI::RectTransform::CreateChildAt(parent, name, r).AddComponent<UI::Image>();
  image.SetColor(color);
  return image;
}

UI::Text& PageLayout::AddText(GameObject& parent, const char* name, UI::Rect r, std::string text, int size,
                              UI::Text::Alignment alignment) {
  return UI::RectTransform::CreateChildAt(parent, name, r)
      .AddComponent<UI::Text>()
      .SetLabel(std::move(text), size, alignment, text_color);
}

UI::Button& PageLayout::AddButton(GameObject& parent, const char* name, UI::Rect r, std::string caption) {
  GameObject& object = AddImage(parent, name, r, control_color).GetGameObject();
  // The caption is a child of the button's object, so its rectangle starts at 0, 0 and not at r's
  // position.
  AddText(object, "Caption", {0.0f, 0.0f, r.width, r.height}, std::move(caption), control_font_size,
          UI::Text::Alignment::MiddleCenter);
  return object.AddComponent<UI::Button>();
}

}  // namespace Engine::Plugin
