/*
 * Turns queued events into the state that components read for one frame. BeginFrame hands each
 * pending event to the Apply overload for its kind, which updates what is held and marks the
 * edges; EndFrame clears the edges. Pads are kept apart in a list, and CombinePads folds them into
 * one gamepad after each accepted pad event.
 */
#include "platform/core/input/Input.h"

#include <algorithm>

#include "platform/core/math/FloatMath.h"

namespace Engine {

namespace {

// Sets the bit and notes the change in the edge set; a repeat of the current state is no edge.
template <std::size_t n>
void SetHeld(std::bitset<n>& held, std::bitset<n>& edges, std::size_t index, bool value) {
  // The range is checked first because bitset::test throws for an index past the end.
  if (index >= n || held.test(index) == value) return;
  held.set(index, value);
  edges.set(index);
}

}  // namespace

Vector2 Input::GamepadStick(std::size_t stick) const {
  Vector2 furthest;
  if (stick >= gamepad_sticks) return furthest;
  for (const Pad& pad : pads) {
    // Equal deflections keep the earlier pad; (1, 0) with square length 1 beats (0.6, 0.6) with
    // 0.72.
    if (pad.sticks[stick].SqrLength() > furthest.SqrLength()) furthest = pad.sticks[stick];
  }
  return furthest;
}

void Input::BeginFrame(std::uint64_t frameNow) {
  frame = frameNow;
  for (const InputEvent& event : pending) std::visit([this](const auto& e) { Apply(e); }, event.kind);
  pending.clear();
}

void Input::EndFrame() {
  std::erase_if(touches, [](const Touch& t) { return t.ended; });
  for (Touch& touch : touches) touch.began = false;
  typed.clear();
  dropped.clear();
  down.reset();
  up.reset();
  pointerDown.reset();
  pointerUp.reset();
  wheel = 0.0f;
  padDown.reset();
  padUp.reset();
}

void Input::Apply(const InputEvent::Key& event) {
  if (event.key == KeyCode::None) return;
  SetHeld(held, event.pressed ? down : up, Index(event.key), event.pressed);
}

void Input::Apply(const InputEvent::PointerButton& event) {
  SetHeld(pointerHeld, event.pressed ? pointerDown : pointerUp, event.button, event.pressed);
}

void Input::Apply(const InputEvent::TouchMove& event) {
  // Ended touches are skipped, so an id that lifts and lands again within one frame starts a
  // second touch beside the ended one.
  auto found =
      std::find_if(touches.begin(), touches.end(), [&event](const Touch& t) { return t.id == event.id && !t.ended; });
  if (found != touches.end()) {
    found->position = event.position;
    return;
  }
  touches.push_back({event.id, event.position, true, false});
}

void Input::Apply(const InputEvent::TouchEnd& event) {
  auto found =
      std::find_if(touches.begin(), touches.end(), [&event](const Touch& t) { return t.id == event.id && !t.ended; });
  if (found != touches.end()) found->ended = true;
}

void Input::Apply(const InputEvent::PadButton& event) {
  if (Index(event.button) >= gamepad_buttons) return;
  PadFor(event.pad).held.set(Index(event.button), event.pressed);
  CombinePads();
}

void Input::Apply(const InputEvent::PadStick& event) {
  if (event.stick >= gamepad_sticks) return;
  PadFor(event.pad).sticks[event.stick] = {FloatMath::Clamp(event.deflection.x, -1.0f, 1.0f),
                                           FloatMath::Clamp(event.deflection.y, -1.0f, 1.0f)};
  CombinePads();
}

void Input::Apply(const InputEvent::PadRemoved& event) {
  std::erase_if(pads, [&event](const Pad& pad) { return pad.id == event.pad; });
  CombinePads();
}

Input::Pad& Input::PadFor(int id) {
  auto found = std::find_if(pads.begin(), pads.end(), [id](const Pad& pad) { return pad.id == id; });
  if (found != pads.end()) return *found;
  // The reference holds only until the list changes: callers finish writing through it before
  // CombinePads, which may erase the pad.
  return pads.emplace_back(Pad{id, {}, {}});
}

void Input::CombinePads() {
  // An idle pad reads as no pad, so the list stays as short as the pads in use.
  std::erase_if(pads, [](const Pad& pad) {
    return pad.held.none() &&
           std::all_of(pad.sticks.begin(), pad.sticks.end(), [](Vector2 stick) { return stick == Vector2::Zero(); });
  });
  std::bitset<gamepad_buttons> combined;
  for (const Pad& pad : pads) combined |= pad.held;
  // Edges come from the combined state: if two pads hold A, it goes up only when the second lets
  // go. Or-ing keeps both edges of a press and release within one frame.
  padDown |= combined & ~padHeld;
  padUp |= padHeld & ~combined;
  padHeld = combined;
}

}  // namespace Engine
