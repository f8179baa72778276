#include "platform/ui/layout/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/core/math/Quaternion.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Transform.h"
#include "platform/ui/layout/Canvas.h"

namespace Engine::UI {

GameObject& RectTransform::CreateChildAt(GameObject& parent, std::string name, const Rect& r) {
  GameObject& child = parent.CreateChild(std::move(name));
  child.AddComponent<RectTransform>().PlaceAt(r);
  return child;
}

namespace {

Vector2 Times(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }

// One direction of a placement: anchors, pivot, position and size delta along it.
struct AxisPlacement {
  float anchorMin = 0.0f;
  float anchorMax = 0.0f;
  float pivot = 0.0f;
  float position = 0.0f;
  float sizeDelta = 0.0f;
};

// Along one direction of a parent drawn `frame` long, what a rectangle from `low` to `low + size`
// keeps to as the parent grows (see PlaceAt). Which it is never falls as the rectangle lies further
// along (low edge, middle, high edge), so rectangles apart stay apart.
AxisPlacement Kept(float low, float size, std::optional<float> frame) {
  const float high = low + size;
  if (!frame || *frame <= 0.0f) return {0.0f, 0.0f, 0.0f, low, size};
  const float length = *frame;
  const float middle = length * 0.5f;
  const bool acrossTheMiddle = low < middle && high > middle;
  const AxisPlacement stretched{0.0f, 1.0f, 0.0f, low, size - length};
  if (low <= 0.0f && high >= length) return stretched;
  // Centred (a dialog, a title): it stays that size in the middle, even when it reaches near the edges.
  if (acrossTheMiddle && std::fabs(low + size * 0.5f - middle) <= length * 0.005f) {
    return {0.5f, 0.5f, 0.5f, low + size * 0.5f - middle, size};
  }
  // Near both edges (a bar or a panel across the parent), or a large part of it across the middle:
  // it takes what the parent gains.
  if ((low <= length * 0.1f && high >= length * 0.9f) || (acrossTheMiddle && size >= length * 0.4f)) {
    return stretched;
  }
  if (low + size * 0.5f < middle) return {0.0f, 0.0f, 0.0f, low, size};
  return {1.0f, 1.0f, 1.0f, high - length, size};
}

// What a rectangle placed in `object` is drawn against: its design size as a rectangle, or, for a
// canvas whose rectangle is not made yet (it comes when the canvas awakes), the canvas's.
std::optional<Vector2> FrameOf(const GameObject& object) {
  if (const auto* rect = object.GetComponent<RectTransform>()) return rect->DesignSize();
  if (const auto* canvas = object.GetComponent<Canvas>()) return canvas->DesignSize();
  return std::nullopt;
}

}  // namespace

void RectTransform::PlaceAt(const Rect& r) {
  const Transform* parent = GetTransform().Parent();
  const std::optional<Vector2> frame = parent ? FrameOf(parent->GetGameObject()) : std::nullopt;
  const AxisPlacement x = Kept(r.x, r.width, frame ? std::optional(frame->x) : std::nullopt);
  const AxisPlacement y = Kept(r.y, r.height, frame ? std::optional(frame->y) : std::nullopt);
  anchorMin = {x.anchorMin, y.anchorMin};
  anchorMax = {x.anchorMax, y.anchorMax};
  pivot = {x.pivot, y.pivot};
  anchoredPosition = {x.position, y.position};
  sizeDelta = {x.sizeDelta, y.sizeDelta};
}

std::optional<Vector2> RectTransform::DesignSize() const {
  const Transform* parent = GetTransform().Parent();
  if (const std::optional<Vector2> frame = parent ? FrameOf(parent->GetGameObject()) : std::nullopt) {
    return Times(anchorMax - anchorMin, *frame) + sizeDelta;
  }
  const auto* canvas = GetComponent<Canvas>();
  return canvas ? canvas->DesignSize() : std::nullopt;
}

Vector3 RectTransform::AnchoredPosition3D() const {
  return {anchoredPosition.x, anchoredPosition.y, GetTransform().LocalPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 value) {
  anchoredPosition = {value.x, value.y};
  Vector3 local = GetTransform().LocalPosition();
  local.z = value.z;
  GetTransform().SetLocalPosition(local);
}

std::array<Vector2, 4> RectTransform::ScreenCorners() const {
  const Vector2 min = rect.Min();
  const Vector2 max = rect.Max();
  return {placement.ToScreen(min), placement.ToScreen({min.x, max.y}), placement.ToScreen(max),
          placement.ToScreen({max.x, min.y})};
}

Rect RectTransform::ScreenBounds() const {
  const auto corners = ScreenCorners();
  Vector2 low = corners[0];
  Vector2 high = corners[0];
  for (const Vector2& corner : corners) {
    low = {std::min(low.x, corner.x), std::min(low.y, corner.y)};
    high = {std::max(high.x, corner.x), std::max(high.y, corner.y)};
  }
  return {low.x, low.y, high.x - low.x, high.y - low.y};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
  const auto local = placement.ToLocal(screen);
  return local && rect.Contains(*local);
}

bool RectTransform::Resolve(const Rect& parentRect, const RectPlacement& parentPlacement) {
  const Vector2 lowAnchor = parentRect.Min() + Times(parentRect.Size(), anchorMin);
  const Vector2 highAnchor = parentRect.Min() + Times(parentRect.Size(), anchorMax);
  const Vector2 size = highAnchor - lowAnchor + sizeDelta;
  const Vector2 pivotAt = lowAnchor + Times(highAnchor - lowAnchor, pivot) + anchoredPosition;

  const Transform& transform = GetTransform();
  const Quaternion rotation = transform.LocalRotation();
  const Vector3 scale = transform.LocalScale();
  const Vector3 turnedX = rotation * Vector3(scale.x, 0.0f, 0.0f);
  const Vector3 turnedY = rotation * Vector3(0.0f, scale.y, 0.0f);
  const Vector2 min = -Times(size, pivot);
  return Store({min.x, min.y, size.x, size.y},
               parentPlacement.Child(pivotAt, {turnedX.x, turnedX.y}, {turnedY.x, turnedY.y}));
}

bool RectTransform::ResolveAsCanvas(Vector2 size, float scale) {
  return Store({0.0f, 0.0f, size.x, size.y}, {{0.0f, 0.0f}, {scale, 0.0f}, {0.0f, scale}});
}

bool RectTransform::Store(const Rect& newRect, const RectPlacement& newPlacement) {
  const bool changed = !(newRect == rect) || !(newPlacement == placement);
  rect = newRect;
  placement = newPlacement;
  return changed;
}

}  // namespace Engine::UI
