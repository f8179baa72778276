#pragma once

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector2.h"
#include "platform/tween/TweenHandle.h"

namespace Engine::UI {
class CanvasGroup;
class Graphic;
class RectTransform;
}  // namespace Engine::UI

namespace Engine::Tween {

class TweenEngine;

// Tweens of the user interface's own values. Each is tied to its widget, so it ends, untouched,
// when the widget or its object is destroyed.
class UiTweens {
 public:
  static TweenHandle Color(TweenEngine& engine, UI::Graphic& graphic, Engine::Color to, float duration);
  static TweenHandle Fade(TweenEngine& engine, UI::CanvasGroup& group, float to, float duration);
  static TweenHandle AnchorMove(TweenEngine& engine, UI::RectTransform& rect, Vector2 to, float duration,
                                bool snapping = false);
};

}  // namespace Engine::Tween
