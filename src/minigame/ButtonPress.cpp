/*
 * Forwards a press to the button's own click handler with a default pointer event, dropping null
 * or inactive buttons first.
 */
#include "minigame/ButtonPress.h"

#include "platform/core/object/GameObject.h"
#include "platform/ui/events/PointerEventData.h"
#include "platform/ui/widgets/Button.h"

namespace Pelk::Ombrin {

void ButtonPress::Click(Engine::UI::Button* button) {
  if (!button || !button->IsActiveAndEnabled()) return;
  button->OnPointerClick(Engine::UI::PointerEventData{});
}

}  // namespace Pelk::Ombrin
