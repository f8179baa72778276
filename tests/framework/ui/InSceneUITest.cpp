/*
 * Checks how an InSceneUI panel moves its RectTransform between a stored shown and a stored hidden
 * position. The first frame applies one of them according to initailVisual, and ShowUI then
 * switches at once, without another frame. SetShowPos and SetHidePos work the other way and store
 * the current placement.
 */
#include "framework/ui/InSceneUI.h"

#include <gtest/gtest.h>

#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace PelkGame::UI {
namespace {

using Engine::Vector2;
using Engine::Vector3;

class InSceneUITest : public testing::Test {
 protected:
  InSceneUITest() {
    // The depths 2, 9 and 7 differ on purpose: a stored z applied by mistake would show as a
    // change from 2.
    rect.SetAnchoredPosition3D({5.0f, 5.0f, 2.0f});
    panel.showAnchoredPos = {0.0f, 40.0f, 9.0f};
    panel.hideAnchoredPos = {0.0f, -300.0f, 7.0f};
  }

  void Frame() { runtime.Step(1.0f / 60.0f); }

  Engine::Runtime runtime;
  // Members initialise in declaration order, so the runtime must stay above the object and the
  // object above its components.
  Engine::GameObject& object = runtime.CreateObject("panel");
  Engine::UI::RectTransform& rect = object.AddComponent<Engine::UI::RectTransform>();
  InSceneUI& panel = object.AddComponent<InSceneUI>();
};

TEST_F(InSceneUITest, StartsShownByDefault) {
  Frame();
  EXPECT_EQ(rect.AnchoredPosition3D(), (Vector3{0.0f, 40.0f, 2.0f}));
}

TEST_F(InSceneUITest, StartsHiddenWhenAskedAndShowsInOneStep) {
  // Has to be set before the first frame, which applies the starting position.
  panel.initailVisual = false;
  Frame();
  EXPECT_EQ(rect.AnchoredPosition3D(), (Vector3{0.0f, -300.0f, 2.0f}));  // z is not applied
  panel.ShowUI(true);
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0.0f, 40.0f}));
  panel.ShowUI(false);
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{0.0f, -300.0f}));
}

TEST_F(InSceneUITest, SetShowPosAndSetHidePosTakeTheCurrentPlacementWithItsDepth) {
  Frame();
  rect.SetAnchoredPosition3D({10.0f, 20.0f, 3.0f});
  panel.SetShowPos();
  rect.SetAnchoredPosition3D({-10.0f, -20.0f, 4.0f});
  panel.SetHidePos();
  // Storing keeps z (3 and 4), although applying a position ignores it.
  EXPECT_EQ(panel.showAnchoredPos, (Vector3{10.0f, 20.0f, 3.0f}));
  EXPECT_EQ(panel.hideAnchoredPos, (Vector3{-10.0f, -20.0f, 4.0f}));
  panel.ShowUI(true);
  EXPECT_EQ(rect.AnchoredPosition(), (Vector2{10.0f, 20.0f}));
}

TEST(InSceneUIWithoutRectTransform, LogsAndChangesNothing) {
  Engine::Runtime runtime;
  InSceneUI& panel = runtime.CreateObject("plain").AddComponent<InSceneUI>();
  panel.showAnchoredPos = {1.0f, 2.0f, 3.0f};
  Engine::LogCapture log;
  runtime.Step(1.0f / 60.0f);
  panel.SetShowPos();
  // The capture starts before the step, so the count covers both the frame and the SetShowPos
  // call.
  EXPECT_EQ(log.Lines().size(), 2u);
  EXPECT_EQ(panel.showAnchoredPos, (Vector3{1.0f, 2.0f, 3.0f}));
}

}  // namespace
}  // namespace PelkGame::UI
