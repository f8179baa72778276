/*
 * Turns input into calls on handler components, with one state per pointer. A press looks up the
 * handlers at or above the hit object and stores them in the state; drags and the release then go
 * to those stored targets, whatever lies under the pointer by then. Targets are handles resolved
 * at each delivery, since one handler may destroy or disable another's widget. PressObject and
 * ReleaseObject drive the same path for a given object without a hit test; the id returned by the
 * first ends the press through the second.
 */
#include "platform/ui/events/EventRouter.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "platform/core/input/Input.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/widgets/Graphic.h"

namespace Engine::UI {

namespace {

bool Reachable(const Component& component) {
  return component.IsActiveAndEnabled() && !Runtime::IsBeingDestroyed(component.GetGameObject());
}

// The first enabled component implementing H on the object or its nearest ancestor with one.
template <class H>
Component* FindHandler(GameObject* hit) {
  // A null hit finds nothing. Each object offers one component for H; if that one is disabled, the
  // search climbs on to the parent. So a press on a label inside a button reaches the button's
  // handler.
  for (Transform* at = hit ? &hit->GetTransform() : nullptr; at; at = at->Parent()) {
    auto* component = dynamic_cast<Component*>(at->GetGameObject().GetComponent<H>());
    if (component && Reachable(*component)) return component;
  }
  return nullptr;
}

enum class Delivery {
  // Only to an enabled component on an active object.
  Reachable,
  // To any component that still exists: the event closes one it has had (an up after a down, a
  // drag end, an exit, a focus loss), so a widget hidden meanwhile is not left held or focused.
  Closing
};

template <class H, class Call>
void Send(const Handle<Component>& target, const char* event, Call call, Delivery delivery = Delivery::Reachable) {
  Component* component = target.Get();
  if (!component || (delivery == Delivery::Reachable && !Reachable(*component))) return;
  // A target need not implement every event of its group: one found by its down handler may have
  // no up handler, and is then skipped silently.
  auto* handler = dynamic_cast<H*>(component);
  if (!handler) return;
  try {
    call(*handler);
  } catch (const std::exception& failure) {
    Log::Error(std::string(event) + " on " + component->Name() + " failed: " + failure.what());
  }
}

}  // namespace

void EventRouter::Route(const Input& input) {
  // Pointers go before keys, so a press that moves the focus sends this frame's keyboard input to
  // the new holder.
  RouteMouse(input);
  RouteTouches(input);
  RouteKeyboard(input);
}

void EventRouter::SetFocus(Component* component) {
  if (component && !dynamic_cast<FocusHandler*>(component)) {
    throw std::logic_error("the keyboard focus goes only to a focus handler");
  }
  if (focused.Get() == component) return;
  const Handle<Component> previous = focused;
  // The new holder is stored before either side is told, so a handler that asks for Focused() no
  // longer sees the old one.
  focused = component;
  Send<FocusHandler>(
      previous, "focus loss", [](FocusHandler& h) { h.OnFocusLost(); }, Delivery::Closing);
  Send<FocusHandler>(focused, "focus gain", [](FocusHandler& h) { h.OnFocusGained(); });
}

EventRouter::PointerState& EventRouter::StateOf(int pointerId) {
  // The returned reference holds only until a pointer is added or removed, as either may move the
  // vector's elements.
  auto found = std::find_if(pointers.begin(), pointers.end(),
                            [pointerId](const PointerState& s) { return s.data.pointerId == pointerId; });
  if (found != pointers.end()) return *found;
  PointerState& added = pointers.emplace_back();
  added.data.pointerId = pointerId;
  return added;
}

void EventRouter::RouteMouse(const Input& input) {
  const bool down = input.GetPointerButtonDown(0);
  const bool up = input.GetPointerButtonUp(0);
  // A touch screen has no mouse: until one moves or clicks, nothing is hovered at the corner.
  mouseSeen = mouseSeen || down || up || input.PointerPosition() != Vector2{};
  if (!mouseSeen) return;
  PointerState& mouse = StateOf(PointerEventData::mouse_pointer_id);
  Move(mouse, input.PointerPosition(), true);
  GameObject* hit = down || up ? HitAt(mouse.data.position) : nullptr;
  // With both edges in one frame, the held state settles their order: still held means the release
  // came first, not held means a whole press and release, which can click.
  if (down && up && input.GetPointerButton(0)) {
    Release(mouse, hit, true);  // released, then pressed again within the frame
    Press(mouse, hit, true);
  } else {
    if (down) Press(mouse, hit, true);
    if (up) Release(mouse, hit, true);
  }
}

void EventRouter::RouteTouches(const Input& input) {
  const auto& touches = input.Touches();
  for (const Input::Touch& touch : touches) {
    PointerState& state = StateOf(touch.id);
    if (touch.began) {
      // A new touch has no earlier position to move from, so it skips Move and starts with no
      // delta.
      state.data.delta = {};
      state.data.position = touch.position;
      Press(state, HitAt(touch.position), false);
    } else {
      Move(state, touch.position, false);
    }
    // Looked up again by id, because a handler run above may have changed the pointer list. A
    // touch that begins and ends within one frame gets both calls, so a quick tap still clicks.
    if (touch.ended) Release(StateOf(touch.id), HitAt(touch.position), false);
  }
  // Pointers are forgotten once lifted; a touch that vanished unreported counts as lifted.
  for (PointerState& state : pointers) {
    const int id = state.data.pointerId;
    // The mouse and bound pointers have no entry among the touches and would otherwise count as
    // vanished.
    if (id == PointerEventData::mouse_pointer_id || state.bound) continue;
    const bool present =
        std::any_of(touches.begin(), touches.end(), [id](const Input::Touch& t) { return t.id == id && !t.ended; });
    if (!present && state.pressed) Release(state, HitAt(state.data.position), false, true);
  }
  std::erase_if(pointers, [](const PointerState& s) {
    return s.data.pointerId != PointerEventData::mouse_pointer_id && !s.pressed;
  });
}

void EventRouter::RouteKeyboard(const Input& input) {
  Component* holder = focused.Get();
  if (!holder) return;
  // A holder that was hidden or disabled loses the focus here and gets no input this frame.
  if (!Reachable(*holder)) {
    SetFocus(nullptr);
    return;
  }
  Send<FocusHandler>(focused, "keyboard input", [&input](FocusHandler& h) { h.OnKeyboardInput(input); });
}

GameObject* EventRouter::HitAt(Vector2 position) const {
  Graphic* hit = system.Raycast(position);
  return hit ? &hit->GetGameObject() : nullptr;
}

void EventRouter::Hover(PointerState& state, GameObject* hit) {
  // An enter handler anywhere up the chain wins over an exit handler nearer to the hit. Moving
  // between two children of one such handler finds the same component again and sends nothing.
  Component* now = FindHandler<PointerEnterHandler>(hit);
  if (!now) now = FindHandler<PointerExitHandler>(hit);
  if (state.hovered.Get() == now) return;
  const Handle<Component> previous = state.hovered;
  state.hovered = now;
  const PointerEventData& data = state.data;
  Send<PointerExitHandler>(
      previous, "pointer exit", [&data](PointerExitHandler& h) { h.OnPointerExit(data); }, Delivery::Closing);
  Send<PointerEnterHandler>(state.hovered, "pointer enter",
                            [&data](PointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventRouter::Move(PointerState& state, Vector2 position, bool hovers) {
  state.data.delta = position - state.data.position;
  state.data.position = position;
  if (hovers) Hover(state, HitAt(position));
  if (!state.pressed) return;
  auto* dragger = dynamic_cast<DragHandler*>(state.dragTarget.Get());
  if (!dragger) return;
  const PointerEventData& data = state.data;
  if (!state.dragging) {
    // Measured straight from the press point, not summed along the way. With a threshold of 8, a
    // press at (100, 100) moved to (104, 103) has travelled 5 and waits; at (106, 108) it has
    // travelled 10 and the drag begins, its delta being only the last step, (2, 5).
    const float travelled = Vector2::Distance(position, data.pressPosition);
    const bool far = dragger->UsesDragThreshold() ? travelled >= dragThreshold : travelled > 0.0f;
    if (!far) return;
    // Set before the handler runs, so the release sends a drag end even if the begin call throws.
    state.dragging = true;
    Send<DragHandler>(state.dragTarget, "drag begin", [&data](DragHandler& h) { h.OnBeginDrag(data); });
    Send<DragHandler>(state.dragTarget, "drag", [&data](DragHandler& h) { h.OnDrag(data); });
    return;
  }
  if (data.delta == Vector2{}) return;
  Send<DragHandler>(state.dragTarget, "drag", [&data](DragHandler& h) { h.OnDrag(data); });
}

int EventRouter::PressObject(GameObject& object) {
  PointerState& state = StateOf(nextBoundPointerId--);
  // Keeps the pointer out of the touch sweep and leaves the keyboard focus alone; it stays pressed
  // until ReleaseObject.
  state.bound = true;
  state.data.byKeys = true;
  state.boundObject = object;
  Press(state, &object, false);
  return state.data.pointerId;
}

void EventRouter::ReleaseObject(int pointerId, bool cancelled) {
  // An unknown id, or one of the mouse or a touch, is ignored.
  auto found = std::find_if(pointers.begin(), pointers.end(),
                            [pointerId](const PointerState& s) { return s.bound && s.data.pointerId == pointerId; });
  if (found == pointers.end()) return;
  Release(*found, found->boundObject.Get(), false, cancelled);
  // By its id: a handler may have released this pointer itself meanwhile.
  std::erase_if(pointers, [pointerId](const PointerState& s) { return s.data.pointerId == pointerId; });
}

void EventRouter::Press(PointerState& state, GameObject* hit, bool hovers) {
  state.pressed = true;
  state.dragging = false;
  state.data.pressPosition = state.data.position;
  // A touch or a bound pointer hovers only while pressed: it enters here and exits in Release. The
  // mouse hovers through Move instead.
  if (!hovers) Hover(state, hit);
  // Pressing where no focus handler is found clears the focus. The targets are looked up
  // afterwards, so a widget disabled by a focus callback is passed over.
  if (!state.bound) SetFocus(FindHandler<FocusHandler>(hit));
  // The three targets are independent: a button can take the click while a list above it takes the
  // drag.
  state.downTarget = FindHandler<PointerDownHandler>(hit);
  state.clickTarget = FindHandler<PointerClickHandler>(hit);
  state.dragTarget = FindHandler<DragHandler>(hit);
  const PointerEventData& data = state.data;
  Send<PointerDownHandler>(state.downTarget, "pointer down", [&data](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventRouter::Release(PointerState& state, GameObject* hit, bool hovers, bool cancelled) {
  if (!state.pressed) return;
  state.pressed = false;
  const PointerEventData& data = state.data;
  Send<PointerUpHandler>(
      state.downTarget, "pointer up", [&data](PointerUpHandler& h) { h.OnPointerUp(data); }, Delivery::Closing);
  // The click needs the same handler under the release as under the press, so sliding off a button
  // before letting go does not click. The first test keeps an unset target from matching an empty
  // hit. As the lookup follows the up call, a widget disabled by it is not clicked.
  const bool sameTarget = state.clickTarget && FindHandler<PointerClickHandler>(hit) == state.clickTarget.Get();
  if (!cancelled && !state.dragging && sameTarget) {
    Send<PointerClickHandler>(state.clickTarget, "pointer click",
                              [&data](PointerClickHandler& h) { h.OnPointerClick(data); });
  }
  // The flag is cleared only after this, since both the click test above and the drag end depend
  // on it.
  if (state.dragging) {
    Send<DragHandler>(
        state.dragTarget, "drag end", [&data](DragHandler& h) { h.OnEndDrag(data); }, Delivery::Closing);
  }
  state.dragging = false;
  state.downTarget.Reset();
  state.clickTarget.Reset();
  state.dragTarget.Reset();
  if (!hovers) Hover(state, nullptr);
}

}  // namespace Engine::UI
