/*
 * Works out how many pixels a canvas unit takes from the scale mode and screen size, and registers
 * the canvas with the UISystem on Awake.
 */
#include "platform/ui/layout/Canvas.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/math/FloatMath.h"
#include "platform/core/object/GameObject.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/layout/RectTransform.h"

namespace Engine::UI {

void Canvas::SetMatchWidthOrHeight(float value) { match = FloatMath::Clamp01(value); }

float Canvas::ScaleFactorFor(Vector2 screenSize) const {
  if (scaleMode == ScaleMode::ConstantPixelSize) return constantScale > 0.0f ? constantScale : 1.0f;
  // Keeps zero sizes out of the divisions and logarithms below.
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
    return 1.0f;
  }
  const float widthScale = screenSize.x / referenceResolution.x;
  const float heightScale = screenSize.y / referenceResolution.y;
  // With a 1280x720 reference, a 1920x1440 screen gives 1.5 and 2; taking 1.5 makes the canvas
  // 1280x960 units.
  if (matchMode == ScreenMatchMode::Expand) return std::min(widthScale, heightScale);
  // Scales of 2 and 0.5 at match 0.5 blend to 1, where a plain average would give 1.25.
  return std::exp2(FloatMath::Lerp(std::log2(widthScale), std::log2(heightScale), match));
}

std::optional<Vector2> Canvas::DesignSize() const {
  if (scaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
    return std::nullopt;
  }
  return referenceResolution;
}

RectTransform& Canvas::GetRectTransform() const {
  auto* rectTransform = GetComponent<RectTransform>();
  if (!rectTransform) throw std::logic_error("a canvas's rectangle transform was removed");
  return *rectTransform;
}

void Canvas::Awake() {
  // The rectangle must exist before the system gets the canvas, as GetRectTransform throws without
  // one.
  if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
  UISystem::Of(*this).AddCanvas(*this);
}

}  // namespace Engine::UI
