/*
 * Keeps the ids of the holding pointers, so a repeated press of one id is ignored.
 */
#include "play/controls/DownUpBtn.h"

#include <algorithm>

namespace Pelk::Vexlo {

void DownUpBtn::OnPointerDown(const Engine::UI::PointerEventData& event) {
  if (std::ranges::find(holders, event.pointerId) != holders.end()) return;
  holders.push_back(event.pointerId);
  if (holders.size() == 1) Evt(down);
}

void DownUpBtn::OnPointerUp(const Engine::UI::PointerEventData& event) {
  // Requiring an erased id keeps a stray release from reporting up on an empty list.
  if (std::erase(holders, event.pointerId) > 0 && holders.empty()) Evt(up);
}

void DownUpBtn::Evt(int value) {
  if (onAction) onAction(value);
}

}  // namespace Pelk::Vexlo
