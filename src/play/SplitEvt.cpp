/*
 * Publishes a split through one shared record.
 */
#include "play/SplitEvt.h"

#include "framework/events/EventCentre.h"

namespace Pelk::Vexlo {

SplitEvt SplitEvt::Instance;

void SplitEvt::Dispatch(std::optional<Engine::Vector3> position) {
  // Overwritten even when empty, so no earlier split's place lingers.
  Instance.position = position;
  PelkGame::Framework::EventCentre::Instance().Dispatch(&Instance);
}

}  // namespace Pelk::Vexlo
