/*
 * Announces the end of a level by sending one constant record to listeners.
 */
#include "play/LevelCompleteEvt.h"

#include "framework/events/EventCentre.h"

namespace Pelk::Vexlo {

const LevelCompleteEvt LevelCompleteEvt::Instance;

void LevelCompleteEvt::Dispatch() { PelkGame::Framework::EventCentre::Instance().Dispatch(&Instance); }

}  // namespace Pelk::Vexlo
