/*
 * Builds the lobby's widgets out of child objects with rectangles, images and texts, in one shared
 * set of colours. AddImage and AddText are the base the larger widgets start from, and Tint gives
 * each Selectable the same four state colours. Parts that are only decoration have their raycast
 * target turned off, so the pointer reaches the widget beneath them. The references returned are
 * to components that live on the scene's objects.
 */
#include "lobby/LobbyLook.h"

#include <utility>

#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Toggle.h"

namespace Pelk::Vexlo {

using Engine::GameObject;
using Engine::UI::Rect;

namespace {

// The toggle's mark inset from its box; the slider's track height and handle width.
constexpr float check_inset = 9.0f;
constexpr float track_height = 10.0f;
constexpr float handle_width = 22.0f;
constexpr Engine::Color track_color{0.05f, 0.05f, 0.12f};
// The focus frame's bars and how far outside its widget they lie.
constexpr float frame_width = 4.0f;
constexpr float frame_gap = 3.0f;

void Tint(Engine::UI::Selectable& widget) {
  widget.SetColors({LobbyLook::rest_tint, LobbyLook::hover_tint, LobbyLook::press_tint, LobbyLook::disabled_tint});
}

}  // namespace

// Creates a child at the given rectangle and puts the image on it; callers reach the new object
// through the image to add more to it.
Engine::UI::Image& LobbyLook::AddImage(GameObject& parent, const char* name, const Rect& r, Engine::Color color) {
  auto& image = Engine::UI::RectTransform::CreateChildAt(parent, name, r).AddComponent<Engine::UI::Image>();
  image.SetColor(color);
  return image;
}

Engine::UI::Text& LobbyLook::AddText(GameObject& parent, const char* name, const Rect& r, std::string text, int size,
                                     Engine::UI::Text::Alignment alignment, Engine::Color color) {
  return Engine::UI::RectTransform::CreateChildAt(parent, name, r)
      .AddComponent<Engine::UI::Text>()
      .SetLabel(std::move(text), size, alignment, color);
}

// The image, the Button and its tints sit on one object and the caption on a child, so moving or
// hiding the object takes the caption along.
Engine::UI::Button& LobbyLook::AddButton(GameObject& parent, const char* name, const Rect& r, std::string caption,
                                         Engine::Color color, int fontSize) {
  GameObject& object = AddImage(parent, name, r, color).GetGameObject();
  AddText(object, "Caption", Inside(r), std::move(caption), fontSize);
  auto& button = object.AddComponent<Engine::UI::Button>();
  Tint(button);
  return button;
}

Engine::UI::Toggle& LobbyLook::AddToggle(GameObject& parent, const char* name, const Rect& r) {
  auto& box = AddImage(parent, name, r, toggle_color);
  auto& toggle = box.GetGameObject().AddComponent<Engine::UI::Toggle>();
  // The mark's rectangle is relative to the box: a 40 by 40 toggle gets a 22 by 22 mark starting
  // at 9, 9. A side of 18 or less would leave no room for it.
  auto& mark = AddImage(box.GetGameObject(), "CheckMark",
                        {check_inset, check_inset, r.width - 2 * check_inset, r.height - 2 * check_inset}, check_color);
  mark.SetRaycastTarget(false);
  toggle.SetCheckMark(&mark);
  Tint(toggle);
  return toggle;
}

// The parts are made first and handed to the Slider at the end, since it needs the fill, the
// handle's rectangle and the handle's image.
Engine::UI::Slider& LobbyLook::AddSlider(GameObject& parent, const char* name, const Rect& r) {
  // The whole rectangle takes the pointer; the track is drawn thin across its middle.
  GameObject& object = AddImage(parent, name, r, Engine::Color::Clear()).GetGameObject();
  // In a slider 40 high the track starts at (40 - 10) / 2 = 15.
  const Rect track{0.0f, (r.height - track_height) / 2.0f, r.width, track_height};
  AddImage(object, "Track", track, track_color).SetRaycastTarget(false);
  // Starts with the track's full rectangle; SetFill hands it over to the slider.
  auto& fill = AddImage(object, "Fill", track, chosen_color);
  fill.SetRaycastTarget(false);
  GameObject& handleObject = object.CreateChild("Handle");
  auto& handleRect = handleObject.AddComponent<Engine::UI::RectTransform>();
  handleRect.SetSizeDelta({handle_width, r.height});
  auto& handle = handleObject.AddComponent<Engine::UI::Image>();
  handle.SetColor(check_color);
  handle.SetRaycastTarget(false);
  auto& slider = object.AddComponent<Engine::UI::Slider>();
  // The tints go to the handle, because the image on the slider's own object is clear and would
  // show none.
  slider.SetTargetGraphic(&handle);
  slider.SetFill(&fill);
  slider.SetHandle(&handleRect);
  Tint(slider);
  return slider;
}

// Returns the frame's rectangle, whose object starts inactive; the caller activates it to show the
// focus.
Engine::UI::RectTransform& LobbyLook::AddFocusFrame(GameObject& parent) {
  GameObject& frame = parent.CreateChild("FocusFrame");
  auto& rect = frame.AddComponent<Engine::UI::RectTransform>();
  // Anchored to the parent's corners, so the frame follows the parent's size and the size delta is
  // only what it adds.
  rect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  // Gap and bar on both sides: 2 * (3 + 4) = 14, so a 200 by 50 widget gets a 214 by 64 frame.
  const float outside = 2.0f * (frame_gap + frame_width);
  rect.SetSizeDelta({outside, outside});
  // Left, right, bottom, top, each anchored along its edge.
  const std::pair<Engine::Vector2, Engine::Vector2> edges[] = {{{0.0f, 0.0f}, {0.0f, 1.0f}},
                                                               {{1.0f, 0.0f}, {1.0f, 1.0f}},
                                                               {{0.0f, 0.0f}, {1.0f, 0.0f}},
                                                               {{0.0f, 1.0f}, {1.0f, 1.0f}}};
  for (const auto& [from, to] : edges) {
    GameObject& bar = frame.CreateChild("Bar");
    auto& barRect = bar.AddComponent<Engine::UI::RectTransform>();
    barRect.SetAnchors(from, to);
    // The coordinate both anchors share is the bar's edge, and the pivot sits on it so that the
    // thickness grows inward. The left bar gets pivot (0, 0.5), the right one (1, 0.5).
    barRect.SetPivot({from.x == to.x ? from.x : 0.5f, from.y == to.y ? from.y : 0.5f});
    // Adds the thickness across the edge and 0 along it, where the anchors already stretch the
    // bar: (4, 0) for left and right, (0, 4) for bottom and top.
    barRect.SetSizeDelta({from.x == to.x ? frame_width : 0.0f, from.y == to.y ? frame_width : 0.0f});
    auto& image = bar.AddComponent<Engine::UI::Image>();
    image.SetColor(focus_color);
    // The bars lie around a widget that is in use, so they must not take the pointer from it or
    // its neighbours.
    image.SetRaycastTarget(false);
  }
  frame.SetActive(false);
  return rect;
}

// Makes a root with its own canvas, a dim over the whole of it and a panel at the given rectangle.
// The page is left active; a caller that wants it closed at first has to deactivate the root.
LobbyLook::Page LobbyLook::AddPage(Engine::Scene& scene, const char* name, int order, const Rect& panel) {
  GameObject& root = scene.CreateObject(name);
  auto& canvas = root.AddComponent<Engine::UI::Canvas>();
  canvas.SetReferenceResolution(reference_size);
  canvas.SetSortingOrder(order);
  GameObject& dim = root.CreateChild("Dim");
  auto& dimRect = dim.AddComponent<Engine::UI::RectTransform>();
  // Full-stretch anchors with a zero size delta make the dim cover the canvas at any size.
  dimRect.SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
  dimRect.SetSizeDelta({0.0f, 0.0f});
  // The raycast target is not turned off here, unlike on the decorative images, so the dim catches
  // clicks beside the panel.
  dim.AddComponent<Engine::UI::Image>().SetColor(dim_color);
  return {root, AddImage(root, "Panel", panel, panel_color).GetGameObject()};
}

}  // namespace Pelk::Vexlo
