/*
 * Fills in one SDL mouse event by its type and queues it, with y flipped to SDL's direction.
 */
#include "MouseEvents.h"

namespace VexloTest {

bool PushMouse(Uint32 type, Engine::Vector2 at, int windowHeight) {
  SDL_Event event{};
  event.type = type;
  // In a window 720 high, y 700 becomes 20; fractions are cut before the flip.
  const int x = static_cast<int>(at.x), y = windowHeight - static_cast<int>(at.y);
  if (type == SDL_MOUSEMOTION) {
    event.motion.x = x;
    event.motion.y = y;
    event.motion.state = SDL_BUTTON_LMASK;
  } else {
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = x;
    event.button.y = y;
  }
  return SDL_PushEvent(&event) == 1;
}

}  // namespace VexloTest
