#pragma once

#include <list>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/events/PointerEventData.h"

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

  // Presses the object itself, as a pointer of its own going down on it would (enter, down), and
  // lets that press go (up, then the click if the object still takes it and the release is not
  // cancelled, exit): how keys and pad buttons work a widget (PressBinding), so it hears exactly
  // what a finger gives it. The focus stays where it is. Returns the press's pointer id, below
  // every mouse and touch id.
  int PressObject(GameObject& object);
  void ReleaseObject(int pointerId, bool cancelled = false);

 private:
  struct PointerState {
    PointerEventData data;
    bool pressed = false;
    bool dragging = false;
    Handle<Component> hovered;
    Handle<Component> downTarget;
    Handle<Component> clickTarget;
    Handle<Component> dragTarget;
    // Pressed through PressObject: no device reports it, and it ends only by ReleaseObject.
    Handle<GameObject> boundObject;
    bool bound = false;
  };

  PointerState& StateOf(int pointerId);
  void Move(PointerState& state, Vector2 position, bool hovers);
  void Press(PointerState& state, GameObject* hit, bool hovers);
  // A cancelled release (a touch that vanished unreported) does not click.
  void Release(PointerState& state, GameObject* hit, bool hovers, bool cancelled = false);
  void Hover(PointerState& state, GameObject* hit);
  void RouteMouse(const Input& input);
  void RouteTouches(const Input& input);
  void RouteKeyboard(const Input& input);
  GameObject* HitAt(Vector2 position) const;

  UISystem& system;
  float dragThreshold = defaultDragThreshold;
  // A list, so a state held while its handlers run stays put when they press or release others.
  std::list<PointerState> pointers;
  bool mouseSeen = false;
  Handle<Component> focused;
  int nextBoundPointerId = PointerEventData::mouse_pointer_id - 1;
};

}  // namespace Engine::UI
