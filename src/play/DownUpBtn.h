#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/object/Component.h"
#include "platform/ui/PointerHandlers.h"

namespace Pelk::Vexlo {

// A press-and-hold button: every press and release is passed on at once, so a receiver counts the
// button as held while its last report is down. The object needs a pointer-target graphic.
class DownUpBtn : public Engine::Component, public Engine::UI::PointerDownHandler, public Engine::UI::PointerUpHandler {
 public:
  static constexpr std::int32_t idle = 0;
  static constexpr std::int32_t down = 1;
  static constexpr std::int32_t up = 2;

  // Set by the figure; while empty, presses and releases go nowhere.
  std::function<void(int)> onAction;

  void OnPointerDown(const Engine::UI::PointerEventData& event) override;
  void OnPointerUp(const Engine::UI::PointerEventData& event) override;
  void Evt(int value);
};

}  // namespace Pelk::Vexlo
