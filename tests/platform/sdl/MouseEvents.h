#pragma once

#include <SDL.h>

#include "platform/core/math/Vector2.h"

namespace VexloTest {

// Pushes a left-button mouse event (down, up, or a motion with the button held) into SDL's
// queue at a point of the layout, counted from the bottom left of a window of windowHeight
// points; SDL counts from the top. False when SDL refused it.
bool PushMouse(Uint32 type, Engine::Vector2 at, int windowHeight);

}  // namespace VexloTest
