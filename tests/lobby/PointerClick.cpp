/*
 * Clicks a widget through the runtime's input queue, at a point worked out from its layout.
 */
#include "PointerClick.h"

#include "platform/core/input/InputEvent.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/layout/RectTransform.h"

namespace LobbyTest {

void ClickOn(Engine::Runtime& runtime, const Engine::Component& widget, float frame) {
  // Read once, so the release lands where the press did even if the press moves the widget.
  const Engine::Vector2 at = widget.GetComponent<Engine::UI::RectTransform>()->ScreenBounds().Center();
  for (const bool pressed : {true, false}) {
    runtime.GetInput().Push(Engine::InputEvent::PointerMove{at});
    runtime.GetInput().Push(Engine::InputEvent::PointerButton{0, pressed});
    runtime.Step(frame);
  }
}

}  // namespace LobbyTest
