/*
 * Turns a drag into a stick value: a press stores the origin, each drag event recomputes the
 * vector from that origin, and a release zeroes it.
 */
#include "framework/ui/SlideGesture.h"

#include <string>

#include "platform/core/io/Log.h"

namespace PelkGame {

void SlideGesture::OnPointerDown(const Engine::UI::PointerEventData& event) {
  downPos = event.position;
  sizeReported = false;
}

void SlideGesture::OnPointerUp(const Engine::UI::PointerEventData&) { inputVector = Engine::Vector2::Zero(); }

void SlideGesture::OnDrag(const Engine::UI::PointerEventData& event) {
  const Engine::Vector2 delta = event.position - downPos;
  const float radius = (size.x + size.y) * 0.5f;
  // Written so that a radius that is not a number is refused too.
  if (!(radius > 0.0f)) {
    inputVector = Engine::Vector2::Zero();
    if (!sizeReported) {
      Engine::Log::Warning("SlideGesture on " + Name() + ": the size must be positive, the drag gives no input");
      sizeReported = true;
    }
    return;
  }
  // With size (200, 100) the radius is 150: a drag of (75, 0) gives (0.5, 0), and one of (300, 0)
  // is normalized to (1, 0).
  inputVector = delta.Length() > radius ? delta.Normalized() : delta / radius;
}

}  // namespace PelkGame
