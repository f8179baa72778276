/*
 * Checks that tweens on a widget's colour, alpha and position write the widget's own values as the
 * runtime steps, and that they end when the widget is destroyed. Both tests drive time by hand
 * through Runtime::Step, with tweens lasting one second.
 */
#include "platform/tween/UiTweens.h"

#include <gtest/gtest.h>

#include "platform/core/math/Color.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenEngine.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Graphic.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Tween::Ease;
using Engine::Tween::UiTweens;

// Member order matters: the runtime is built first and destroyed last, since the tween engine and
// the object references depend on it.
struct Panel {
  Engine::Runtime runtime;
  Engine::Tween::TweenEngine tweens{runtime};
  Engine::GameObject& object = runtime.CreateObject("panel");
  Engine::UI::RectTransform& rect = object.AddComponent<Engine::UI::RectTransform>();
  Engine::UI::Graphic& graphic = object.AddComponent<Engine::UI::Graphic>();
  Engine::UI::CanvasGroup& group = object.AddComponent<Engine::UI::CanvasGroup>();
};

TEST(UiTweens, MoveTheWidgetsOwnValues) {
  Panel panel;
  panel.graphic.SetColor(Color(1, 1, 1, 1));
  UiTweens::Color(panel.tweens, panel.graphic, Color(0, 0.5f, 1, 0), 1.0f).SetEase(Ease::Linear);
  UiTweens::Fade(panel.tweens, panel.group, 0.0f, 1.0f).SetEase(Ease::Linear);
  UiTweens::AnchorMove(panel.tweens, panel.rect, {4, -4}, 1.0f).SetEase(Ease::Linear);
  // A quarter of the way, linearly: green goes from 1 towards 0.5, so 1 - 0.5 * 0.25 = 0.875.
  // These values are exact in binary, which lets the checks use EXPECT_EQ.
  panel.runtime.Step(0.25f);
  EXPECT_EQ(panel.graphic.GetColor(), Color(0.75f, 0.875f, 1.0f, 0.75f));
  EXPECT_EQ(panel.group.Alpha(), 0.75f);
  EXPECT_EQ(panel.rect.AnchoredPosition(), Vector2(1, -1));
  panel.runtime.Step(0.75f);
  EXPECT_EQ(panel.graphic.GetColor(), Color(0, 0.5f, 1, 0));
  EXPECT_EQ(panel.group.Alpha(), 0.0f);
  EXPECT_EQ(panel.rect.AnchoredPosition(), Vector2(4, -4));
}

TEST(UiTweens, EndUntouchedWhenTheWidgetGoes) {
  Panel panel;
  UiTweens::Fade(panel.tweens, panel.group, 0.0f, 1.0f);
  UiTweens::Color(panel.tweens, panel.graphic, Color(0, 0, 0, 0), 1.0f);
  panel.runtime.Step(0.25f);
  panel.runtime.Destroy(panel.object);
  panel.runtime.Step(0.25f);  // the sanitizers catch any write to the freed widgets
  panel.runtime.Step(0.25f);
  // Both tweens had 0.75 seconds left when the object went and only 0.5 have passed since, so they
  // ended because of the loss, not by running out.
  EXPECT_EQ(panel.tweens.ActiveCount(), 0u);
}

}  // namespace
