/*
 * Checks a button whose graphic takes clicks without producing a mesh. The fixture puts the button
 * on the same object as a 200 by 100 graphic at (100, 100). Its two listeners append 1 and 2 to
 * one list, which shows both how often onClick ran and in what order.
 */
#include "framework/ui/NonDrawingButton.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/ui/NonDrawingGraphic.h"
#include "platform/core/math/Color.h"
#include "platform/ui/UiScene.h"

namespace PelkGame::UI {
namespace {

class NonDrawingButtonTest : public testing::Test {
 protected:
  NonDrawingButtonTest() {
    button.onClick.AddListener([this] { calls.push_back(1); });
    button.onClick.AddListener([this] { calls.push_back(2); });
  }

  UiScene scene;
  NonDrawingGraphic& graphic = scene.Add<NonDrawingGraphic>("area", {100.0f, 100.0f, 200.0f, 100.0f});
  NonDrawingButton& button = graphic.GetGameObject().AddComponent<NonDrawingButton>();
  std::vector<int> calls;
};

TEST_F(NonDrawingButtonTest, DrawsNothingEvenWhenItsLookChanges) {
  scene.Frame();
  scene.ui.PrepareDraw();
  EXPECT_TRUE(graphic.Mesh().Empty());
  // A new colour or size would normally call for new geometry, so the draw is prepared again
  // afterwards.
  graphic.SetColor(Engine::Color{1.0f, 0.0f, 0.0f, 1.0f});
  graphic.GetRectTransform().SetSizeDelta({400.0f, 400.0f});
  scene.Frame();
  scene.ui.PrepareDraw();
  EXPECT_TRUE(graphic.Mesh().Empty());
}

TEST_F(NonDrawingButtonTest, AClickInsideTheRectangleRaisesOnClickOnceInOrder) {
  scene.Click({110.0f, 190.0f});
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  scene.Click({200.0f, 150.0f});
  EXPECT_EQ(calls, (std::vector<int>{1, 2, 1, 2}));
}

TEST_F(NonDrawingButtonTest, AClickOutsideOrADragAwayRaisesNothing) {
  // The area spans x 100 to 300 and y 100 to 200, so these two clicks miss it by one unit.
  scene.Click({99.0f, 150.0f});
  scene.Click({200.0f, 201.0f});
  // Pressed inside but released outside, which does not count as a click.
  scene.MouseDown({200.0f, 150.0f});
  scene.MouseUp({600.0f, 150.0f});
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace PelkGame::UI
