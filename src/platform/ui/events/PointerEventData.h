#pragma once

#include "platform/core/math/Vector2.h"

namespace Engine::UI {

// One pointer's state as a handler sees it. Positions are screen pixels, y up from the bottom
// left corner.
struct PointerEventData {
  // The mouse is mouse_pointer_id; a touch keeps the id its platform gave it.
  static constexpr int mouse_pointer_id = -1;

  int pointerId = mouse_pointer_id;
  Vector2 position;
  // Movement since this pointer's last event.
  Vector2 delta;
  // Where the pointer went down.
  Vector2 pressPosition;
  // Pressed by a key or a pad's button (EventRouter::PressObject): the positions mean nothing.
  bool byKeys = false;
};

}  // namespace Engine::UI
