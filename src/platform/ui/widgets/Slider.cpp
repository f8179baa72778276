/*
 * Maps pointer positions, key steps and direct calls onto one stored whole number. Every new value
 * passes through Snapped, so the stored one stays in the range. SetValue stores and shows the
 * value before it notifies, so listeners find the widget already up to date.
 */
#include "platform/ui/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object/GameObject.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Image.h"

namespace Engine::UI {

void Slider::SetRange(std::int32_t lowEnd, std::int32_t highEnd, std::int32_t stepSize) {
  low = lowEnd;
  high = std::max(lowEnd, highEnd);
  step = std::max(stepSize, 1);
  // Snapped reads the three fields above, so they must be set first.
  value = Snapped(value);
  Show();
}

void Slider::SetValue(std::int32_t wanted) {
  const std::int32_t before = value;
  SetValueWithoutNotify(wanted);
  if (value != before) onValueChanged.Invoke(value);
}

void Slider::SetValueWithoutNotify(std::int32_t wanted) {
  value = Snapped(wanted);
  Show();
}

float Slider::Share() const {
  // A range of a single value would otherwise divide by zero.
  if (high == low) return 0.0f;
  return static_cast<float>(static_cast<double>(value - low) / static_cast<double>(high - low));
}

void Slider::SetFill(Image* image) {
  fill = image;
  if (image) image->SetHorizontalFill();
  Show();
}

void Slider::SetHandle(RectTransform* rect) {
  handle = rect;
  Show();
}

bool Slider::OnMoveStep(int direction) {
  if (!IsInteractable() || direction == 0) return false;
  // The sum is made in 64 bits so that it cannot overflow near the ends of the 32-bit range. At an
  // end the value stays, yet the step still counts as taken.
  SetValue(Snapped(static_cast<std::int64_t>(value) + (direction > 0 ? step : -step)));
  return true;
}

void Slider::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  // A key or a pad's button press has no place on the track.
  if (!event.byKeys) FollowPointer(event);
}

void Slider::OnDrag(const PointerEventData& event) {
  if (!event.byKeys) FollowPointer(event);
}

std::int32_t Slider::Snapped(std::int64_t wanted) const {
  if (wanted >= high) return high;
  if (wanted <= low) return low;
  // Half a step is added so that the division rounds to the nearest step. With a range of 0 to 28
  // in steps of 10, 14 gives 10 and 15 gives 20, while 26 rounds to 30 and is cut to 28.
  const std::int64_t steps = (wanted - low + step / 2) / step;
  return static_cast<std::int32_t>(std::min<std::int64_t>(low + steps * step, high));
}

void Slider::FollowPointer(const PointerEventData& event) {
  if (!IsInteractable()) return;
  const auto* track = GetComponent<RectTransform>();
  if (!track) return;
  const auto local = track->Placement().ToLocal(event.position);
  const Rect& rect = track->GetRect();
  if (!local || !(rect.width > 0.0f)) return;
  const double share = std::clamp(static_cast<double>((local->x - rect.x) / rect.width), 0.0, 1.0);
  // A quarter of the way along a range of 0 to 10 is 2.5, which rounds to 3 before it is put on a
  // step.
  SetValue(Snapped(low + std::llround(share * (static_cast<double>(high) - low))));
}

void Slider::Show() {
  const float share = Share();
  if (Image* image = fill.Get()) image->SetFillAmount(share);
  if (RectTransform* rect = handle.Get()) rect->SetAnchors({share, 0.5f}, {share, 0.5f});
}

}  // namespace Engine::UI
