#include "platform/ui/layout/Canvas.h"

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
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f || screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
    return 1.0f;
  }
  const float widthLog = std::log2(screenSize.x / referenceResolution.x);
  const float heightLog = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(FloatMath::Lerp(widthLog, heightLog, match));
}

RectTransform& Canvas::GetRectTransform() const {
  auto* rectTransform = GetComponent<RectTransform>();
  if (!rectTransform) throw std::logic_error("a canvas's rectangle transform was removed");
  return *rectTransform;
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
  UISystem::Of(*this).AddCanvas(*this);
}

}  // namespace Engine::UI
