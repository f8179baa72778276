#pragma once

#include <cstdint>

#include "platform/core/object/Handle.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/events/UIEvent.h"
#include "platform/ui/widgets/Selectable.h"

namespace Engine::UI {

class Image;
class RectTransform;

// A whole number chosen along a horizontal track, from the range's low end to its high end in
// whole steps: a pointer going down on the track or dragging along it (from the first pixel)
// puts the value where it is, and the arrow keys or the D-pad move it a step (through
// MenuNavigation, while the slider is the one chosen). The fill image (made a horizontal Filled
// image when set) shows the share of the range; the handle is anchored at that share of the
// track, its anchored position kept. onValueChanged hears every change of the value except
// those made with SetValueWithoutNotify. The track is the rectangle of the slider's own object.
class Slider : public Selectable, public DragHandler {
 public:
  UIEvent<std::int32_t> onValueChanged;

  std::int32_t Value() const { return value; }
  std::int32_t LowEnd() const { return low; }
  std::int32_t HighEnd() const { return high; }
  std::int32_t StepSize() const { return step; }
  // The value is kept inside; a high end below the low end is taken as the low end, a step below
  // 1 as 1. Notifies nothing.
  void SetRange(std::int32_t lowEnd, std::int32_t highEnd, std::int32_t stepSize);
  // Clamped to the range and put on the nearest step from the low end (the high end is always
  // reachable); notifies when the value changes.
  void SetValue(std::int32_t wanted);
  void SetValueWithoutNotify(std::int32_t wanted);
  // 0 at the low end, 1 at the high end.
  float Share() const;

  void SetFill(Image* image);
  void SetHandle(RectTransform* rect);

  // One step down or up, while interactable.
  bool OnMoveStep(int direction) override;

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  bool UsesDragThreshold() const override { return false; }

 private:
  std::int32_t Snapped(std::int64_t wanted) const;
  void FollowPointer(const PointerEventData& event);
  void Show();

  std::int32_t low = 0;
  std::int32_t high = 100;
  std::int32_t step = 1;
  std::int32_t value = 0;
  Handle<Image> fill;
  Handle<RectTransform> handle;
};

}  // namespace Engine::UI
