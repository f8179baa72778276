#pragma once

#include "platform/ui/events/UIEvent.h"
#include "platform/ui/widgets/Selectable.h"

namespace Engine::UI {

// A clickable widget: each click while interactable calls the listeners of onClick in order.
class Button : public Selectable, public PointerClickHandler {
 public:
  UIEvent<> onClick;

  void OnPointerClick(const PointerEventData& event) override;
};

}  // namespace Engine::UI
