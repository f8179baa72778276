#pragma once

#include "platform/core/math/Vector2.h"
#include "platform/core/object/Component.h"

namespace Engine::UI {

class RectTransform;

// The root of a screen-space interface: its rectangle covers the whole screen, and its children
// are laid out in canvas units. With ScaleWithScreenSize a unit is sized so that the reference
// resolution fits the screen: match 0 follows the width, 1 the height, values between blend the
// two on a log scale, so one layout serves landscape and portrait windows. The canvas needs a
// UISystem on its runtime. Canvases draw in ascending sorting order (equal orders in creation
// order); a canvas inside another canvas's tree is laid out as part of that one.
class Canvas : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

  ScaleMode GetScaleMode() const { return scaleMode; }
  void SetScaleMode(ScaleMode value) { scaleMode = value; }
  Vector2 ReferenceResolution() const { return referenceResolution; }
  void SetReferenceResolution(Vector2 value) { referenceResolution = value; }
  float MatchWidthOrHeight() const { return match; }
  // Clamped to 0..1.
  void SetMatchWidthOrHeight(float value);
  // The pixels per canvas unit with ConstantPixelSize; zero or less counts as 1.
  void SetConstantScaleFactor(float value) { constantScale = value; }
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int value) { sortingOrder = value; }

  // Pixels per canvas unit on a screen of this size.
  float ScaleFactorFor(Vector2 screenSize) const;
  RectTransform& GetRectTransform() const;

 protected:
  void Awake() override;

 private:
  ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{1280.0f, 720.0f};
  float match = 0.0f;
  float constantScale = 1.0f;
  int sortingOrder = 0;
};

}  // namespace Engine::UI
