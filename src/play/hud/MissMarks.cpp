/*
 * Listens for run events from start to destruction and answers each miss during an unfinished run
 * with a new mark.
 */
#include "play/hud/MissMarks.h"

#include "framework/events/Listener.h"
#include "platform/ui/layout/RectTransform.h"
#include "play/hud/ScreenSpot.h"

namespace Pelk::Vexlo {

using PelkGame::Framework::Listener;

void MissMarks::Start() { runEvents.Subscribe(Listener<RunEvt>::Bind<&MissMarks::OnRunEvt>(*this)); }

void MissMarks::OnDestroy() { runEvents.Cancel(); }

void MissMarks::OnRunEvt(const RunEvt* evt) {
  if (!evt || evt->kind != RunEvt::Kind::Miss || !creator || (run && run->IsFinished())) return;
  Engine::GameObject& mark = creator->Create();
  const auto* area = creator->GetComponent<Engine::UI::RectTransform>();
  // Without a rectangle or camera the mark has already been made and stays where the creator put
  // it.
  if (area && camera) ScreenSpot::Place(mark, *area, *camera, evt->position);
}

}  // namespace Pelk::Vexlo
