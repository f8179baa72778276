#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "platform/core/math/Vector2.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/events/PointerHandlers.h"

namespace Engine::UI {
class RectTransform;
}

namespace Engine::Plugin {

// A vertical scroll bar beside a list, on the track's object (which needs a pointer-target
// graphic): the thumb, a child of the track, is as long as the shown share of the list and sits
// where the first shown line is. Dragging the thumb scrolls with the pointer from the first pixel;
// a press on the track above or below it scrolls a page that way. The bar only reports the first
// line to show; the list decides what it shows and tells the bar with Show.
class ScrollBar : public Component, public UI::PointerDownHandler, public UI::DragHandler {
 public:
  // The thumb is never shorter than this share of the track, so it stays easy to grab.
  static constexpr float min_thumb_share = 0.08f;

  std::function<void(std::size_t first)> onScroll;

  void SetThumb(UI::RectTransform* thumb);
  // `visible` lines of `total` from line `first`; the thumb follows at once.
  void Show(std::size_t first, std::size_t visible, std::size_t total);

  void OnPointerDown(const UI::PointerEventData& event) override;
  void OnDrag(const UI::PointerEventData& event) override;
  bool UsesDragThreshold() const override { return false; }

 private:
  // Shares of the track's length, from its top.
  float ThumbShare() const;
  float OffsetOf(std::size_t line) const;
  // How far below the track's top a screen point lies.
  float Depth(Vector2 screen) const;
  std::size_t LastFirst() const { return total > visible ? total - visible : 0; }
  void Place();
  void ScrollTo(std::size_t line);

  Handle<UI::RectTransform> thumb;
  std::size_t first = 0;
  std::size_t visible = 1;
  std::size_t total = 0;
  // Where on the thumb the pointer took it, from the thumb's top; none while no drag holds it.
  std::optional<float> grip;
};

}  // namespace Engine::Plugin
