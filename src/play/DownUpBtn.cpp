/*
 * Passes each press and release to one callback as a number, keeping no record of whether the
 * button is held.
 */
#include "play/DownUpBtn.h"

namespace Pelk::Vexlo {

void DownUpBtn::OnPointerDown(const Engine::UI::PointerEventData& event) {
  static_cast<void>(event);
  Evt(down);
}

void DownUpBtn::OnPointerUp(const Engine::UI::PointerEventData& event) {
  static_cast<void>(event);
  Evt(up);
}

void DownUpBtn::Evt(int value) {
  if (onAction) onAction(value);
}

}  // namespace Pelk::Vexlo
