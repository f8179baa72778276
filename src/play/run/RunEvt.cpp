/*
 * Builds the record on the stack, so its address is good only until Dispatch returns.
 */
#include "play/run/RunEvt.h"

#include "framework/events/EventCentre.h"

namespace Pelk::Vexlo {

void RunEvt::Dispatch(Kind kind, Engine::Vector3 position) {
  RunEvt evt;
  evt.kind = kind;
  evt.position = position;
  PelkGame::Framework::EventCentre::Instance().Dispatch(&evt);
}

}  // namespace Pelk::Vexlo
