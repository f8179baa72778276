#pragma once

#include "platform/core/math/Vector2.h"
#include "platform/core/object/Component.h"
#include "platform/ui/events/PointerHandlers.h"

namespace PelkGame {

// A stick without a knob: pressing on the object's pointer area and dragging gives a two-axis
// input of length at most 1, growing linearly with the distance from the press up to the drag
// radius, the mean of size's two sides. Releasing brings it back to zero.
class SlideGesture : public Engine::Component,
                     public Engine::UI::PointerDownHandler,
                     public Engine::UI::PointerUpHandler,
                     public Engine::UI::DragHandler {
 public:
  // Screen pixels, set in the scene; both sides should be positive. A drag radius of zero or less
  // gives no input, and each press that meets it logs one line.
  Engine::Vector2 size;

  float Horizontal() const { return inputVector.x; }
  float Vertical() const { return inputVector.y; }
  // Always zero: kept for readers that ask for it.
  Engine::Vector2 Direction() const { return direction; }

  void OnPointerDown(const Engine::UI::PointerEventData& event) override;
  void OnPointerUp(const Engine::UI::PointerEventData& event) override;
  void OnDrag(const Engine::UI::PointerEventData& event) override;
  // The input follows the pointer from its first pixel of movement.
  bool UsesDragThreshold() const override { return false; }

 protected:
  Engine::Vector2 inputVector;
  Engine::Vector2 direction;

 private:
  Engine::Vector2 downPos;
  bool sizeReported = false;
};

}  // namespace PelkGame
