/*
 * Checks how canvas units become screen pixels, how rectangles resolve inside their parents, and
 * what is drawn in which order. Most tests build a UiScene, set up rectangles, call Layout and
 * compare screen bounds whose origin is the bottom left. A changed rectangle, transform or screen
 * size shows in the results only after the next Layout or PrepareDraw, so the tests call one of
 * them again after each change. Screen pixels equal canvas units at 1280 x 720, which keeps many
 * expected numbers the same as the ones set.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "UiScene.h"
#include "platform/core/io/Log.h"
#include "platform/core/math/Quaternion.h"

namespace {

using Engine::Vector2;
using Engine::UI::Canvas;
using Engine::UI::Graphic;
using Engine::UI::Rect;
using Engine::UI::RectTransform;

// Compares within a thousandth of a pixel, because scaling and rotation leave rounding errors in
// the floats.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST(CanvasScale, FollowsWidthHeightOrABlendOfTheirLogs) {
  Canvas canvas;
  canvas.SetReferenceResolution({1280, 720});
  canvas.SetMatchWidthOrHeight(0.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactorFor({2560, 720}), 2.0f);
  canvas.SetMatchWidthOrHeight(1.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactorFor({2560, 720}), 1.0f);
  canvas.SetMatchWidthOrHeight(0.5f);
  // The width asks for 2560 / 1280 = 2 and the height for 720 / 720 = 1. Halfway between their
  // logarithms is the square root of 2 x 1, about 1.414, not the plain mean of 1.5.
  EXPECT_NEAR(canvas.ScaleFactorFor({2560, 720}), std::sqrt(2.0f), 1e-5f);
  canvas.SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
  canvas.SetConstantScaleFactor(3.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactorFor({2560, 720}), 3.0f);
  canvas.SetConstantScaleFactor(0.0f);  // would divide the screen by zero
  EXPECT_FLOAT_EQ(canvas.ScaleFactorFor({2560, 720}), 1.0f);
}

TEST(CanvasScale, ACanvasOnARuntimeWithoutTheSystemIsReported) {
  // The capture has to exist before the canvas is added, or the message would be logged unheard.
  // The runtime is a bare one, since UiScene would bring a UISystem with it.
  Engine::LogCapture capture;
  Engine::Runtime runtime;
  runtime.CreateObject("Canvas").AddComponent<Canvas>();
  bool reported = false;
  for (const std::string& line : capture.Lines()) reported |= line.find("need a UISystem") != std::string::npos;
  EXPECT_TRUE(reported);
}

// A widget's size is the span between its anchors times the canvas size, plus sizeDelta. With both
// anchors at one point the span is zero and sizeDelta is the whole size. The pivot lands at the
// anchor point plus anchoredPosition, and the rectangle extends around it.
struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect atReference;  // screen 1280x720, one pixel per unit
  Rect atWide;       // screen 2400x1080 matched on height: 1.5 pixels per unit, canvas 1600x720
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// AnchorCase. Failures then print the case's name instead of its raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* out) { *out << c.name; }

class AnchorsAndPivot : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorsAndPivot, ResolveAgainstTheCanvasAtTwoWindowSizes) {
  const AnchorCase& c = GetParam();
  UiScene scene;
  scene.canvas.SetMatchWidthOrHeight(1.0f);
  RectTransform& rect = scene.canvasObject.CreateChild("widget").AddComponent<RectTransform>();
  rect.SetAnchors(c.anchorMin, c.anchorMax);
  rect.SetPivot(c.pivot);
  rect.SetSizeDelta(c.sizeDelta);
  rect.SetAnchoredPosition(c.anchoredPosition);

  scene.ui.SetScreenSize({1280, 720});
  scene.ui.Layout();
  ExpectRect(rect.ScreenBounds(), c.atReference);
  // The same rectangle is laid out a second time, so this also checks that a new screen size
  // replaces the earlier result.
  scene.ui.SetScreenSize({2400, 1080});
  scene.ui.Layout();
  ExpectRect(rect.ScreenBounds(), c.atWide);
}

// TopRightCornerPivotTopRight on the wide screen: the canvas is 1600 x 720 units, so the pivot is
// at (1590, 700) and the lower left corner at (1490, 650). Times 1.5 that is (2235, 975). The
// lambda's names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnchorsAndPivot,
    ::testing::Values(
        AnchorCase{"CentreAnchorCentrePivot",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {200, 100},
                   {0, 0},
                   {540, 310, 200, 100},
                   {1050, 465, 300, 150}},
        AnchorCase{
            "BottomLeftCorner", {0, 0}, {0, 0}, {0, 0}, {100, 50}, {10, 20}, {10, 20, 100, 50}, {15, 30, 150, 75}},
        AnchorCase{"TopRightCornerPivotTopRight",
                   {1, 1},
                   {1, 1},
                   {1, 1},
                   {100, 50},
                   {-10, -20},
                   {1170, 650, 100, 50},
                   {2235, 975, 150, 75}},
        AnchorCase{"StretchedWithMargins",
                   {0, 0},
                   {1, 1},
                   {0.5f, 0.5f},
                   {-40, -20},
                   {0, 0},
                   {20, 10, 1240, 700},
                   {30, 15, 2340, 1050}},
        AnchorCase{"BottomBarStretchedAcross",
                   {0, 0},
                   {1, 0},
                   {0.5f, 0},
                   {0, 80},
                   {0, 30},
                   {0, 30, 1280, 80},
                   {0, 45, 2400, 120}},
        AnchorCase{"PivotOffCentreMovesTheRect",
                   {0.5f, 0.5f},
                   {0.5f, 0.5f},
                   {0, 1},
                   {200, 100},
                   {0, 0},
                   {640, 260, 200, 100},
                   {1200, 390, 300, 150}}),
    [](const ::testing::TestParamInfo<AnchorCase>& info) { return std::string(info.param.name); });

TEST(Layout, PortraitScreenMatchedOnWidthKeepsTheLayoutAcross) {
  UiScene scene;
  scene.canvas.SetReferenceResolution({720, 1280});
  // The width gives 1440 / 720 = 2 and the height 3200 / 1280 = 2.5. The canvas keeps its default
  // match setting, and the expected bounds rest on the width's 2.
  scene.ui.SetScreenSize({1440, 3200});
  RectTransform& bar = scene.canvasObject.CreateChild("bar").AddComponent<RectTransform>();
  // Anchors and pivot on the top edge make the bar hang down from it: 100 units are 200 pixels, so
  // its bottom is at 3200 - 200 = 3000.
  bar.SetAnchors({0, 1}, {1, 1});
  bar.SetPivot({0.5f, 1});
  bar.SetSizeDelta({0, 100});
  scene.ui.Layout();
  // 2 pixels per unit; the canvas is 720 x 1600 units.
  ExpectRect(bar.ScreenBounds(), {0, 3000, 1440, 200});
}

TEST(Layout, ChildrenResolveInsideTheirParentWithItsScaleAndRotation) {
  UiScene scene;
  RectTransform& parent = UiScene::Place(scene.canvasObject.CreateChild("parent"), {100, 100, 200, 200});
  // Scaling works about the pivot, which Place sets to the bottom left, so the parent grows up and
  // to the right while that corner stays at (100, 100).
  parent.GetTransform().SetLocalScale({2, 2, 1});
  RectTransform& child = scene.canvasObject.GetChild(0).CreateChild("child").AddComponent<RectTransform>();
  child.SetAnchors({1, 1}, {1, 1});
  child.SetSizeDelta({20, 10});
  scene.ui.Layout();
  // The parent spans 400 x 400 pixels from (100, 100); the child centres on its top right corner.
  ExpectRect(child.ScreenBounds(), {480, 490, 40, 20});

  // Relative to the pivot, the corner (400, 400) turns to (-400, 400), which is (-300, 500) on the
  // screen. The child's 40 x 20 pixels become 20 x 40 around that point.
  parent.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 90));
  scene.ui.Layout();
  // A quarter turn about the parent's pivot (its bottom left) sends its top right corner to the left.
  ExpectRect(child.ScreenBounds(), {-310, 480, 20, 40});
  // Both points tell a turned child from an unturned one: a 40 x 20 box at the same centre would
  // miss the first and contain the second.
  EXPECT_TRUE(child.ContainsScreenPoint({-305, 515}));
  EXPECT_FALSE(child.ContainsScreenPoint({-285, 500}));
}

TEST(Layout, AnObjectWithoutARectangleHandsItsParentsOn) {
  UiScene scene;
  // This object has no RectTransform, so the stretched child below must fill the canvas, the
  // nearest rectangle above it.
  Engine::GameObject& plain = scene.canvasObject.CreateChild("plain");
  RectTransform& inner = plain.CreateChild("inner").AddComponent<RectTransform>();
  inner.SetAnchors({0, 0}, {1, 1});
  inner.SetSizeDelta({0, 0});
  scene.ui.Layout();
  ExpectRect(inner.ScreenBounds(), {0, 0, 1280, 720});
}

TEST(DrawOrder, FollowsTheHierarchyAndSortingOrder) {
  UiScene scene;
  Graphic& back = scene.Add<Graphic>("back", {0, 0, 10, 10});
  Graphic& backChild = scene.Add<Graphic>(back.GetGameObject(), "backChild", {0, 0, 10, 10});
  Graphic& front = scene.Add<Graphic>("front", {0, 0, 10, 10});
  Engine::GameObject& overlayObject = scene.runtime.CreateObject("Overlay");
  overlayObject.AddComponent<Canvas>().SetSortingOrder(5);
  Graphic& overlay = scene.Add<Graphic>(overlayObject, "overlay", {0, 0, 10, 10});
  Engine::GameObject& underObject = scene.runtime.CreateObject("Under");
  // This canvas is created last but sorts below the others, so creation order alone can't give the
  // expected list. Within a canvas a parent comes before its children, and siblings follow in the
  // order they were added.
  underObject.AddComponent<Canvas>().SetSortingOrder(-1);
  Graphic& under = scene.Add<Graphic>(underObject, "under", {0, 0, 10, 10});
  Graphic& hidden = scene.Add<Graphic>("hidden", {0, 0, 10, 10});
  hidden.SetEnabled(false);

  scene.ui.Layout();
  std::vector<const Graphic*> order;
  for (const auto& graphic : scene.ui.DrawList()) order.push_back(graphic.Get());
  EXPECT_EQ(order, (std::vector<const Graphic*>{&under, &back, &backChild, &front, &overlay}));

  front.GetGameObject().SetActive(false);
  scene.ui.Layout();
  EXPECT_EQ(scene.ui.DrawList().size(), 4u);
}

TEST(Layout, MeshFollowsTheRectangleAfterItMoves) {
  UiScene scene;
  Graphic& box = scene.Add<Graphic>("box", {10, 20, 30, 40});
  scene.ui.PrepareDraw();
  ASSERT_EQ(box.Mesh().Vertices().size(), 4u);
  // Vertex 2 is the top right corner: (10 + 30, 20 + 40) = (40, 60). With the box moved to the
  // origin it becomes (30, 40).
  EXPECT_EQ(box.Mesh().Vertices()[2].position, (Vector2{40, 60}));
  box.GetRectTransform().SetAnchoredPosition({0, 0});
  scene.ui.PrepareDraw();
  EXPECT_EQ(box.Mesh().Vertices()[2].position, (Vector2{30, 40}));
}

}  // namespace
