/*
 * Turns a list's position into the place of a thumb on a track, and presses and drags on the track
 * back into a first line. Lengths and offsets are shares of the track from 0 at its top to 1 at
 * its foot.
 */
#include "platform/plugin/picker/ScrollBar.h"

#include <algorithm>
#include <cmath>

#include "platform/core/object/GameObject.h"
#include "platform/ui/layout/RectTransform.h"

namespace Engine::Plugin {

void ScrollBar::SetThumb(UI::RectTransform* rect) {
  thumb = rect ? Handle<UI::RectTransform>(*rect) : Handle<UI::RectTransform>();
  Place();
}

void ScrollBar::Show(std::size_t firstLine, std::size_t visibleLines, std::size_t totalLines) {
  visible = std::max<std::size_t>(visibleLines, 1);
  total = totalLines;
  first = std::min(firstLine, LastFirst());
  Place();
}

// With 10 of 40 lines visible the share is 0.25; with 10 of 500 it would be 0.02 and is raised to
// 0.08.
float ScrollBar::ThumbShare() const {
  if (total <= visible) return 1.0f;
  return std::max(min_thumb_share, static_cast<float>(visible) / static_cast<float>(total));
}

float ScrollBar::OffsetOf(std::size_t line) const {
  const std::size_t last = LastFirst();
  return last == 0 ? 0.0f : (1.0f - ThumbShare()) * static_cast<float>(line) / static_cast<float>(last);
}

float ScrollBar::Depth(Vector2 screen) const {
  const auto* track = GetComponent<UI::RectTransform>();
  if (!track || track->GetRect().height <= 0.0f) return 0.0f;
  const auto local = track->Placement().ToLocal(screen);
  return local ? (track->GetRect().Max().y - local->y) / track->GetRect().height : 0.0f;
}

void ScrollBar::Place() {
  if (!thumb) return;
  // As shares of the track, so the thumb is right before the track was ever laid out too.
  const float top = 1.0f - OffsetOf(first);
  thumb->SetAnchors({0.0f, top - ThumbShare()}, {1.0f, top});
  thumb->SetSizeDelta({0.0f, 0.0f});
  thumb->SetAnchoredPosition({0.0f, 0.0f});
}

void ScrollBar::ScrollTo(std::size_t line) {
  line = std::min(line, LastFirst());
  if (line == first) return;
  first = line;
  Place();
  if (onScroll) onScroll(first);
}

void ScrollBar::OnPointerDown(const UI::PointerEventData& event) {
  const float depth = Depth(event.position);
  const float top = OffsetOf(first);
  if (depth >= top && depth <= top + ThumbShare()) {
    grip = depth - top;
    return;
  }
  // A press off the thumb leaves no grip, so the drag that may follow it moves nothing.
  grip.reset();
  // Line numbers are unsigned, so a page up near the top stops at 0 instead of wrapping round.
  ScrollTo(depth < top ? (first > visible ? first - visible : 0) : first + visible);
}

void ScrollBar::OnDrag(const UI::PointerEventData& event) {
  const float room = 1.0f - ThumbShare();
  if (!grip || room <= 0.0f) return;
  const float offset = std::clamp(Depth(event.position) - *grip, 0.0f, room);
  ScrollTo(static_cast<std::size_t>(std::lround(offset / room * static_cast<float>(LastFirst()))));
}

}  // namespace Engine::Plugin
