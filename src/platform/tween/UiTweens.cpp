/*
 * Starts tweens of a graphic's colour, a canvas group's alpha and a rectangle's anchored position
 * by handing the engine a getter and a setter for the widget's own value.
 */
#include "platform/tween/UiTweens.h"

#include "platform/tween/TweenEngine.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Graphic.h"

namespace Engine::Tween {

TweenHandle UiTweens::Color(TweenEngine& engine, UI::Graphic& graphic, Engine::Color to, float duration) {
  // The lambdas hold a bare reference to the widget, so that same widget must be the target: its
  // destruction kills the tween before they could run on it.
  return engine.To<Engine::Color>(
      graphic, [&graphic] { return graphic.GetColor(); }, [&graphic](Engine::Color c) { graphic.SetColor(c); }, to,
      duration);
}

TweenHandle UiTweens::Fade(TweenEngine& engine, UI::CanvasGroup& group, float to, float duration) {
  return engine.To<float>(
      group, [&group] { return group.Alpha(); }, [&group](float alpha) { group.SetAlpha(alpha); }, to, duration);
}

TweenHandle UiTweens::AnchorMove(TweenEngine& engine, UI::RectTransform& rect, Vector2 to, float duration,
                                 bool snapping) {
  return engine.AnchorMove(
      rect, [&rect] { return rect.AnchoredPosition(); }, [&rect](Vector2 p) { rect.SetAnchoredPosition(p); }, to,
      duration, snapping);
}

}  // namespace Engine::Tween
