/*
 * Forwards each click to onClick and drops the event data.
 */
#include "framework/ui/NonDrawingButton.h"

namespace PelkGame::UI {

void NonDrawingButton::OnPointerClick(const Engine::UI::PointerEventData&) { onClick.Invoke(); }

}  // namespace PelkGame::UI
