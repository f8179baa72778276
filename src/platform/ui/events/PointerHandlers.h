#pragma once

#include "platform/ui/events/PointerEventData.h"

namespace Engine {
class Input;
}

// The interfaces a component implements to receive the user interface's events. An event goes to
// the first enabled component implementing its interface on the object hit by the pointer or,
// failing that, on the nearest ancestor that has one. Events that close an earlier one (up, drag
// end, exit, focus loss) reach their target even if it was disabled or hidden since.
namespace Engine::UI {

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  // A pointer came over the handler's area (for a touch: it went down there).
  virtual void OnPointerEnter(const PointerEventData& event) = 0;
};

class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  // A pointer left the handler's area (for a touch: it was lifted).
  virtual void OnPointerExit(const PointerEventData& event) = 0;
};

class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& event) = 0;
};

class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  // The pointer that went down on this handler was released, wherever it is now.
  virtual void OnPointerUp(const PointerEventData& event) = 0;
};

class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  // Down and up both landed on this handler, and no drag happened in between.
  virtual void OnPointerClick(const PointerEventData& event) = 0;
};

class DragHandler {
 public:
  virtual ~DragHandler() = default;
  // Each frame the pointer moved while dragging, the frame the drag began included.
  virtual void OnDrag(const PointerEventData& event) = 0;
  // Before the drag begins, then OnDrag, once the pointer moved the drag threshold from where it
  // went down; a handler that follows the pointer from the first pixel opts out of the threshold.
  virtual void OnBeginDrag(const PointerEventData& event) { static_cast<void>(event); }
  virtual void OnEndDrag(const PointerEventData& event) { static_cast<void>(event); }
  virtual bool UsesDragThreshold() const { return true; }
};

class FocusHandler {
 public:
  virtual ~FocusHandler() = default;
  // A pointer went down on the handler: it holds the keyboard focus until a pointer goes down
  // elsewhere or focus is handed on.
  virtual void OnFocusGained() = 0;
  virtual void OnFocusLost() = 0;
  // Once per frame while focused, with the frame's keys and typed text.
  virtual void OnKeyboardInput(const Input& input) = 0;
};

}  // namespace Engine::UI
