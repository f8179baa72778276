#pragma once

#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/PointerEventData.h"

namespace Engine {
class Component;
class GameObject;
class Input;
}  // namespace Engine

namespace Engine::UI {

class UISystem;

// Turns each frame's pointers and keys into handler calls (see PointerHandlers.h). The mouse's
// left button and every touch are pointers of their own, each with its own press, drag and click,
// so two thumbs work two widgets at once. Per pointer and frame: movement first (hover, drag),
// then a press or a release. A failure thrown by a handler is logged and routing goes on.
class EventRouter {
 public:
  // Screen pixels a pointer must travel from its press before a drag begins; a press that turns
  // into a drag no longer clicks.
  static constexpr float defaultDragThreshold = 8.0f;

  explicit EventRouter(UISystem& system) : system(system) {}
  EventRouter(const EventRouter&) = delete;
  EventRouter& operator=(const EventRouter&) = delete;

  float DragThreshold() const { return dragThreshold; }
  void SetDragThreshold(float pixels) { dragThreshold = pixels; }

  // Called by the system once per frame after layout.
  void Route(const Input& input);

  // The component holding the keyboard focus, or null.
  Component* Focused() const { return focused.Get(); }
  // Hands the focus to a component implementing FocusHandler (std::logic_error otherwise), or
  // takes it away with null. The old holder hears of the loss first.
  void SetFocus(Component* component);

 private:
  struct PointerState {
    PointerEventData data;
    bool pressed = false;
    bool dragging = false;
    Handle<Component> hovered;
    Handle<Component> downTarget;
    Handle<Component> clickTarget;
    Handle<Component> dragTarget;
  };

  PointerState& StateOf(int pointerId);
  void Move(PointerState& state, Vector2 position, bool hovers);
  void Press(PointerState& state, bool hovers);
  // A cancelled release (a touch that vanished unreported) does not click.
  void Release(PointerState& state, bool hovers, bool cancelled = false);
  void Hover(PointerState& state, GameObject* hit);
  void RouteMouse(const Input& input);
  void RouteTouches(const Input& input);
  void RouteKeyboard(const Input& input);
  GameObject* HitAt(Vector2 position) const;

  UISystem& system;
  float dragThreshold = defaultDragThreshold;
  std::vector<PointerState> pointers;
  bool mouseSeen = false;
  Handle<Component> focused;
};

}  // namespace Engine::UI
