/*
 * Holds the on/off flag and keeps the check mark's enabled state equal to it. SetIsOn updates the
 * mark before it notifies, and setting the value already held notifies nobody.
 */
#include "platform/ui/widgets/Toggle.h"

#include "platform/ui/widgets/Graphic.h"

namespace Engine::UI {

void Toggle::SetIsOn(bool value) {
  if (value == isOn) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  isOn = value;
  ShowCheckMark();
}

void Toggle::SetCheckMark(Graphic* graphic) {
  checkMark = graphic;
  ShowCheckMark();
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::ShowCheckMark() {
  if (Graphic* mark = checkMark.Get()) mark->SetEnabled(isOn);
}

}  // namespace Engine::UI
