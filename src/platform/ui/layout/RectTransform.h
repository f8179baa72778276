#pragma once

#include <array>
#include <optional>
#include <string>

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"
#include "platform/ui/layout/Rect.h"
#include "platform/ui/layout/RectPlacement.h"

namespace Engine::UI {

// The placement of a user-interface object inside its parent's rectangle. The anchors are
// fractions of the parent rectangle (min and max corner); the pivot is a fraction of the own
// rectangle; the anchored position is the pivot's offset from the anchors' reference point, and
// the size delta is what the own rectangle adds to the distance between the anchors. Scale and
// rotation come from the object's transform (local scale x, y and its local rotation, seen from
// the front), so transform tweens move user-interface objects too. The anchored position's z is
// the transform's local z.
//
// The canvas resolves every rectangle once per frame, parents first; the resolved values read
// from the last resolution.
class RectTransform : public Component {
 public:
  Vector2 AnchorMin() const { return anchorMin; }
  void SetAnchorMin(Vector2 value) { anchorMin = value; }
  Vector2 AnchorMax() const { return anchorMax; }
  void SetAnchorMax(Vector2 value) { anchorMax = value; }
  Vector2 Pivot() const { return pivot; }
  void SetPivot(Vector2 value) { pivot = value; }
  Vector2 SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(Vector2 value) { sizeDelta = value; }
  Vector2 AnchoredPosition() const { return anchoredPosition; }
  void SetAnchoredPosition(Vector2 value) { anchoredPosition = value; }
  Vector3 AnchoredPosition3D() const;
  void SetAnchoredPosition3D(Vector3 value);
  // Both anchors at once.
  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  // Puts the rectangle at r in the parent's coordinates, counted from the parent's bottom left,
  // as the parent is at its canvas's reference resolution: the way layouts in code are written.
  // Where the parent grows past that (a canvas on a screen of another shape, and what stretches
  // with it), r keeps, in each direction, to what it was drawn against: one spanning the parent
  // stretches with it; one centred on the middle (within half a percent) keeps its size and place
  // there; one reaching near both edges (within a tenth), or across the middle taking two fifths
  // or more, stretches; any other keeps its distance from the edge of the half it lies in. So
  // nothing that lay inside the parent leaves it, and rectangles apart stay apart. Pieces that
  // must move together (a row of buttons) go in a rectangle of their own, whose children are placed
  // inside it as drawn. Outside a canvas that scales, r is counted from the bottom left.
  void PlaceAt(const Rect& r);
  // A new child of parent whose rectangle is r, placed as PlaceAt does.
  static GameObject& CreateChildAt(GameObject& parent, std::string name, const Rect& r);

  // This rectangle's size with its canvas at the reference resolution, from its anchors and size
  // delta; nothing outside a canvas that scales (see Canvas::DesignSize).
  std::optional<Vector2> DesignSize() const;

  // The own rectangle in its own coordinates: the pivot is at (0, 0).
  const Rect& GetRect() const { return rect; }
  // How the own coordinates map to screen pixels.
  const RectPlacement& Placement() const { return placement; }
  // Corners on the screen: bottom left, top left, top right, bottom right.
  std::array<Vector2, 4> ScreenCorners() const;
  // The smallest axis-aligned screen rectangle around the corners.
  Rect ScreenBounds() const;
  bool ContainsScreenPoint(Vector2 screen) const;

  // Called by the layout pass: places this rectangle inside the parent's, given in the parent's
  // own coordinates and placement. Returns whether the result differs from the last one.
  bool Resolve(const Rect& parentRect, const RectPlacement& parentPlacement);
  // Called by the layout pass for a canvas: the rectangle spans size canvas units from the
  // screen's corner, each unit scale pixels.
  bool ResolveAsCanvas(Vector2 size, float scale);

 private:
  bool Store(const Rect& newRect, const RectPlacement& newPlacement);

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100.0f, 100.0f};
  Vector2 anchoredPosition;
  Rect rect;
  RectPlacement placement;
};

}  // namespace Engine::UI
