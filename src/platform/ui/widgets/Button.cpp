/*
 * Passes a click on to onClick while the button is interactable.
 */
#include "platform/ui/widgets/Button.h"

namespace Engine::UI {

void Button::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace Engine::UI
