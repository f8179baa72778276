#include "play/SplitEvt.h"

#include "framework/events/EventCentre.h"

namespace Pelk::Vexlo {

const SplitEvt SplitEvt::Instance;

void SplitEvt::Dispatch() { PelkGame::Framework::EventCentre::Instance().Dispatch(&Instance); }

}  // namespace Pelk::Vexlo
