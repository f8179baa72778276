#pragma once

#include <optional>

#include "platform/core/math/Vector2.h"
#include "platform/core/object/Component.h"

namespace Engine::UI {

class RectTransform;

// The root of a screen-space interface: its rectangle covers the whole screen, and its children
// are laid out in canvas units. With ScaleWithScreenSize a unit is sized from the reference
// resolution: by default (Expand) the side of the screen that is shorter against the reference is
// matched, so the whole reference fits on every screen and the canvas is at least the reference
// in both directions, larger in one; MatchWidthOrHeight follows the width at match 0, the height
// at 1, and blends the two on a log scale between. A rectangle placed in a canvas's reference
// frame (RectTransform::PlaceAt) keeps to the edges it was drawn at as the canvas grows. The
// canvas needs a UISystem on its runtime. Canvases draw in ascending sorting order (equal orders
// in creation order); a canvas inside another canvas's tree is laid out as part of that one.
class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  enum class ScreenMatchMode { Expand, MatchWidthOrHeight };

  ScaleMode GetScaleMode() const { return scaleMode; }
  void SetScaleMode(ScaleMode value) { scaleMode = value; }
  ScreenMatchMode GetScreenMatchMode() const { return matchMode; }
  void SetScreenMatchMode(ScreenMatchMode value) { matchMode = value; }
  Vector2 ReferenceResolution() const { return referenceResolution; }
  void SetReferenceResolution(Vector2 value) { referenceResolution = value; }
  float MatchWidthOrHeight() const { return match; }
  // With MatchWidthOrHeight; clamped to 0..1.
  void SetMatchWidthOrHeight(float value);
  // The pixels per canvas unit with ConstantPixelSize; zero or less counts as 1.
  void SetConstantScaleFactor(float value) { constantScale = value; }
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int value) { sortingOrder = value; }

  // Pixels per canvas unit on a screen of this size.
  float ScaleFactorFor(Vector2 screenSize) const;
  // The size, in canvas units, that layouts placed in the canvas are drawn for: the reference
  // resolution, or nothing with ConstantPixelSize, whose size is the screen's.
  std::optional<Vector2> DesignSize() const;
  RectTransform& GetRectTransform() const;

 protected:
  void Awake() override;

 private:
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  ScreenMatchMode matchMode = ScreenMatchMode::Expand;
  Vector2 referenceResolution{1280.0f, 720.0f};
  float match = 0.0f;
  float constantScale = 1.0f;
  int sortingOrder = 0;
};

}  // namespace Engine::UI
