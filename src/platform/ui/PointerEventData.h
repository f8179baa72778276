#pragma once

#include "platform/core/math/Vector2.h"

namespace Engine::UI {

// One pointer's state as a handler sees it. Positions are screen pixels, y up from the bottom
// left corner.
struct PointerEventData {
  // The mouse is mousePointerId; a touch keeps the id its platform gave it.
  static constexpr int mousePointerId = -1;

  int pointerId = mousePointerId;
  Vector2 position;
  // Movement since this pointer's last event.
  Vector2 delta;
  // Where the pointer went down.
  Vector2 pressPosition;
};

}  // namespace Engine::UI
