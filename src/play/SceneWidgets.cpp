/*
 * Creates interface objects by adding a rectangle to a new child, and puts a text or an image on
 * an object it is given, returning references so that callers can adjust the result.
 */
#include "play/SceneWidgets.h"

#include <utility>

#include "platform/ui/layout/RectTransform.h"

namespace Pelk::Vexlo {

Engine::GameObject& SceneWidgets::Anchored(Engine::GameObject& parent, const char* name, Engine::Vector2 anchor,
                                           Engine::Vector2 offset, Engine::Vector2 size) {
  Engine::GameObject& object = parent.CreateChild(name);
  auto& rect = object.AddComponent<Engine::UI::RectTransform>();
  // With both anchors on one point, the size delta is the size itself. For anchor {1, 0} and
  // offset {-40, 40}, the object's bottom right corner stands 40 in from the parent's right and
  // bottom edges.
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot(anchor);
  rect.SetAnchoredPosition(offset);
  rect.SetSizeDelta(size);
  return object;
}

Engine::GameObject& SceneWidgets::Stretched(Engine::GameObject& parent, const char* name) {
  Engine::GameObject& object = parent.CreateChild(name);
  auto& rect = object.AddComponent<Engine::UI::RectTransform>();
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // With the anchors on opposite corners the size delta is added to the parent's size, so zero
  // means an exact fit.
  rect.SetSizeDelta(Engine::Vector2::Zero());
  return object;
}

Engine::UI::Text& SceneWidgets::Label(Engine::GameObject& object, std::string text, int size,
                                      Engine::UI::Text::Alignment alignment) {
  return object.AddComponent<Engine::UI::Text>().SetLabel(std::move(text), size, alignment, label_color);
}

Engine::UI::Image& SceneWidgets::Fill(Engine::GameObject& object, Engine::Color color) {
  auto& image = object.AddComponent<Engine::UI::Image>();
  image.SetColor(color);
  return image;
}

}  // namespace Pelk::Vexlo
