#pragma once

#include "platform/core/object/Handle.h"
#include "platform/ui/events/UIEvent.h"
#include "platform/ui/widgets/Selectable.h"

namespace Engine::UI {

class Graphic;

// An on/off switch: a click while interactable flips it. onValueChanged hears every change of
// the value except those made with SetIsOnWithoutNotify; the check mark graphic is shown exactly
// while the toggle is on.
class Toggle : public Selectable, public PointerClickHandler {
 public:
  UIEvent<bool> onValueChanged;

  bool IsOn() const { return isOn; }
  // Notifies when the value changes.
  void SetIsOn(bool value);
  // Changes the value and the check mark, calling no listener (to show a stored setting).
  void SetIsOnWithoutNotify(bool value);
  Graphic* CheckMark() const { return checkMark.Get(); }
  void SetCheckMark(Graphic* graphic);

  void OnPointerClick(const PointerEventData& event) override;

 private:
  void ShowCheckMark();

  bool isOn = false;
  Handle<Graphic> checkMark;
};

}  // namespace Engine::UI
