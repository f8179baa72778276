#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/object/Component.h"
#include "platform/ui/events/PointerHandlers.h"

namespace Pelk::Vexlo {

// A press-and-hold button: every press and release is passed on at once, so a receiver counts the
// button as held while its last report is down. While several pointers hold it (two fingers, or a
// finger and a bound key), only the first press and the last release are passed on, so letting
// one go does not release the button under the other. The object needs a pointer-target graphic.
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

 private:
  // The pointers holding the button, by id.
  std::vector<int> holders;
};

}  // namespace Pelk::Vexlo
