#pragma once

#include "platform/core/object/Component.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/events/UIEvent.h"

namespace PelkGame::UI {

// A click area without a look of its own (usually over a NonDrawingGraphic): every click on it
// raises onClick.
class NonDrawingButton : public Engine::Component, public Engine::UI::PointerClickHandler {
 public:
  Engine::UI::UIEvent<> onClick;

  void OnPointerClick(const Engine::UI::PointerEventData& event) override;
};

}  // namespace PelkGame::UI
