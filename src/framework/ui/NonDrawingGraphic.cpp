/*
 * Empties the mesh whenever it is asked to fill it, so nothing is drawn.
 */
#include "framework/ui/NonDrawingGraphic.h"

namespace PelkGame::UI {

void NonDrawingGraphic::OnPopulateMesh(Engine::UI::UIMesh& target) { target.Clear(); }

}  // namespace PelkGame::UI
