#include "play/SplitEvt.h"

#include "framework/events/EventCentre.h"

namespace Pelk::Vexlo {

SplitEvt SplitEvt::Instance;

void SplitEvt::Dispatch() {
  Instance.position.reset();
  PelkGame::Framework::EventCentre::Instance().Dispatch(&Instance);
}

void SplitEvt::Dispatch(Engine::Vector3 position) {
  Instance.position = position;
  PelkGame::Framework::EventCentre::Instance().Dispatch(&Instance);
}

}  // namespace Pelk::Vexlo
