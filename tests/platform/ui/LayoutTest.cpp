/*
 * Checks how canvases and rectangles resolve to screen pixels, and in what order graphics are
 * drawn. A canvas derives a scale from the screen size and its reference resolution; each
 * rectangle is then placed inside its parent's by anchors, pivot, size and position, and scaled.
 * Tests set the screen size, call Layout and compare ScreenBounds with worked-out values; bounds
 * read before Layout would not reflect the change. The last part covers rectangles placed by their
 * reference-frame coordinates, first with chosen cases and then with random layouts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "UiScene.h"
#include "platform/core/io/Log.h"
#include "platform/core/math/Quaternion.h"

namespace {

using Engine::Vector2;
using Engine::UI::Canvas;
using Engine::UI::Graphic;
using Engine::UI::Rect;
using Engine::UI::RectTransform;

// Bounds have been through scaling and sometimes a rotation, so they are compared to a thousandth
// of a pixel, not exactly.
void ExpectRect(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

TEST(CanvasScale, FollowsWidthHeightOrABlendOfTheirLogs) {
  Canvas canvas;
  canvas.SetReferenceResolution({1280, 720});
  canvas.SetScreenMatchMode(Canvas::ScreenMatchMode::MatchWidthOrHeight);
  canvas.SetMatchWidthOrHeight(0.0f);
  // The width ratio is 2560 / 1280 = 2 and the height ratio 720 / 720 = 1; a match of 0 takes the
  // first and 1 the second.
  EXPECT_FLOAT_EQ(canvas.ScaleFactorFor({2560, 720}), 2.0f);
  canvas.SetMatchWidthOrHeight(1.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactorFor({2560, 720}), 1.0f);
  canvas.SetMatchWidthOrHeight(0.5f);
  // Halfway between the logarithms of 2 and 1 lies the square root of 2, about 1.414, where a
  // plain average of the ratios would give 1.5.
  EXPECT_NEAR(canvas.ScaleFactorFor({2560, 720}), std::sqrt(2.0f), 1e-5f);
  canvas.SetScaleMode(Canvas::ScaleMode::ConstantPixelSize);
  canvas.SetConstantScaleFactor(3.0f);
  EXPECT_FLOAT_EQ(canvas.ScaleFactorFor({2560, 720}), 3.0f);
  canvas.SetConstantScaleFactor(0.0f);  // would divide the screen by zero
  EXPECT_FLOAT_EQ(canvas.ScaleFactorFor({2560, 720}), 1.0f);
}

TEST(CanvasScale, ByDefaultTheSideShorterAgainstTheReferenceIsMatchedSoTheReferenceAlwaysFits) {
  Canvas canvas;
  canvas.SetReferenceResolution({1280, 720});
  struct Case {
    Vector2 screen;
    float scale;
  };
  // The expected scale is the smaller of the two ratios: 960 x 720 gives min(0.75, 1) = 0.75, and
  // 1680 x 720 gives min(1.3125, 1) = 1.
  for (const Case& c : {Case{{1280, 720}, 1.0f}, Case{{640, 360}, 0.5f}, Case{{3840, 2160}, 3.0f},
                        Case{{1280, 400}, 400.0f / 720.0f}, Case{{960, 720}, 0.75f}, Case{{1152, 720}, 0.9f},
                        Case{{1680, 720}, 1.0f}, Case{{405, 720}, 405.0f / 1280.0f}}) {
    SCOPED_TRACE(std::to_string(c.screen.x) + " x " + std::to_string(c.screen.y));
    const float scale = canvas.ScaleFactorFor(c.screen);
    EXPECT_FLOAT_EQ(scale, c.scale);
    // Screen size over scale is the canvas size in units, which may exceed the reference on one
    // side but never fall short of it: 960 x 720 at 0.75 makes 1280 x 960 units.
    EXPECT_GE(c.screen.x / scale, 1280.0f - 1e-3f);
    EXPECT_GE(c.screen.y / scale, 720.0f - 1e-3f);
  }
}

TEST(CanvasScale, ACanvasOnARuntimeWithoutTheSystemIsReported) {
  // Capturing starts before the canvas exists, so that a message logged while it is being added is
  // caught. A bare Runtime is used because UiScene brings the UI system with it.
  Engine::LogCapture capture;
  Engine::Runtime runtime;
  runtime.CreateObject("Canvas").AddComponent<Canvas>();
  bool reported = false;
  for (const std::string& line : capture.Lines()) reported |= line.find("need a UISystem") != std::string::npos;
  EXPECT_TRUE(reported);
}

// In units, the size is the anchors' span of the parent plus sizeDelta. The pivot lies at its own
// fraction of the way between the anchors, moved by anchoredPosition, and the lower left corner is
// the pivot less pivot times size. StretchedWithMargins shows it: the width is 1280 - 40 = 1240,
// the pivot is at 640, and the left edge is at 640 - 620 = 20.
struct AnchorCase {
  const char* name;
  Vector2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
  Rect atReference;  // screen 1280x720, one pixel per unit
  Rect atWide;       // screen 2400x1080 matched on height: 1.5 pixels per unit, canvas 1600x720
};

// GoogleTest finds this overload through the argument's namespace and prints the case's name in
// place of its raw bytes.
void PrintTo(const AnchorCase& c, std::ostream* out) { *out << c.name; }

class AnchorsAndPivot : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorsAndPivot, ResolveAgainstTheCanvasAtTwoWindowSizes) {
  const AnchorCase& c = GetParam();
  UiScene scene;
  // Matching on height fixes the scale at 1080 / 720 = 1.5 for the wide screen, on which the
  // atWide values depend; the default mode would pick the same here, as the width ratio is larger.
  scene.canvas.SetMatchWidthOrHeight(1.0f);
  RectTransform& rect = scene.canvasObject.CreateChild("widget").AddComponent<RectTransform>();
  rect.SetAnchors(c.anchorMin, c.anchorMax);
  rect.SetPivot(c.pivot);
  rect.SetSizeDelta(c.sizeDelta);
  rect.SetAnchoredPosition(c.anchoredPosition);

  scene.ui.SetScreenSize({1280, 720});
  scene.ui.Layout();
  ExpectRect(rect.ScreenBounds(), c.atReference);
  // The same rectangle is laid out again with no setter called on it, so a new screen size alone
  // must move it.
  scene.ui.SetScreenSize({2400, 1080});
  scene.ui.Layout();
  ExpectRect(rect.ScreenBounds(), c.atWide);
}

// TopRightCornerPivotTopRight on the wide screen: the canvas is 1600 units across, so the right
// edge is at 1590, the left at 1490, and 1490 * 1.5 = 2235. With PivotOffCentreMovesTheRect the
// pivot (0, 1) puts the top left corner on the centre, so the bottom is at 360 - 100 = 260. The
// names become part of the test names, so they must be unique and hold only letters and digits.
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
  // The ratios are 1440 / 720 = 2 and 3200 / 1280 = 2.5, and the smaller one, the width's, is
  // used. The bar hangs from the top at 1600 units and is 100 high, so it starts at 1500 units, or
  // 3000 pixels.
  scene.ui.SetScreenSize({1440, 3200});
  RectTransform& bar = scene.canvasObject.CreateChild("bar").AddComponent<RectTransform>();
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
  parent.GetTransform().SetLocalScale({2, 2, 1});
  RectTransform& child = scene.canvasObject.GetChild(0).CreateChild("child").AddComponent<RectTransform>();
  child.SetAnchors({1, 1}, {1, 1});
  // The child keeps its default pivot, its middle, which lands on (500, 500). The parent's scale
  // doubles its size to 40 x 20.
  child.SetSizeDelta({20, 10});
  scene.ui.Layout();
  // The parent spans 400 x 400 pixels from (100, 100); the child centres on its top right corner.
  ExpectRect(child.ScreenBounds(), {480, 490, 40, 20});

  // The corner's offset from the pivot, (400, 400), turns into (-400, 400), which puts the child's
  // middle at (-300, 500). Its bounds swap sides and become 20 x 40.
  parent.GetTransform().SetLocalRotation(Engine::Quaternion::Euler(0, 0, 90));
  scene.ui.Layout();
  // A quarter turn about the parent's pivot (its bottom left) sends its top right corner to the left.
  ExpectRect(child.ScreenBounds(), {-310, 480, 20, 40});
  // These points tell a turned child from an unturned one: at 40 x 20 about the same middle, the
  // first would lie outside and the second inside.
  EXPECT_TRUE(child.ContainsScreenPoint({-305, 515}));
  EXPECT_FALSE(child.ContainsScreenPoint({-285, 500}));
}

TEST(Layout, AnObjectWithoutARectangleHandsItsParentsOn) {
  UiScene scene;
  // With no RectTransform of its own, this object passes the canvas rectangle through, and the
  // stretched grandchild fills the whole screen.
  Engine::GameObject& plain = scene.canvasObject.CreateChild("plain");
  RectTransform& inner = plain.CreateChild("inner").AddComponent<RectTransform>();
  inner.SetAnchors({0, 0}, {1, 1});
  inner.SetSizeDelta({0, 0});
  scene.ui.Layout();
  ExpectRect(inner.ScreenBounds(), {0, 0, 1280, 720});
}

// Canvases go by sorting order first, so "under" leads although it is created after the others.
// Within a canvas the walk takes a parent before its children and siblings in the order they were
// created, which puts backChild ahead of front. Disabled graphics and those on inactive objects
// are left out of the list.
TEST(DrawOrder, FollowsTheHierarchyAndSortingOrder) {
  UiScene scene;
  Graphic& back = scene.Add<Graphic>("back", {0, 0, 10, 10});
  Graphic& backChild = scene.Add<Graphic>(back.GetGameObject(), "backChild", {0, 0, 10, 10});
  Graphic& front = scene.Add<Graphic>("front", {0, 0, 10, 10});
  Engine::GameObject& overlayObject = scene.runtime.CreateObject("Overlay");
  overlayObject.AddComponent<Canvas>().SetSortingOrder(5);
  Graphic& overlay = scene.Add<Graphic>(overlayObject, "overlay", {0, 0, 10, 10});
  Engine::GameObject& underObject = scene.runtime.CreateObject("Under");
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

// Rectangles placed in the 1280 x 720 reference frame, laid out on screens of other shapes (one
// pixel per unit along the matched side).
struct PlacedCase {
  const char* name;
  Rect placed;
  Rect atWide;  // 2560 x 720: the canvas is 2560 x 720 units
  Rect atTall;  // 1280 x 1440: 1280 x 1440 units
};

void PrintTo(const PlacedCase& c, std::ostream* out) { *out << c.name; }

class PlacedInTheReference : public ::testing::TestWithParam<PlacedCase> {};

TEST_P(PlacedInTheReference, KeepsToWhatItWasDrawnAgainst) {
  const PlacedCase& c = GetParam();
  UiScene scene;
  // Only the rectangle is given; the anchors are chosen from where it lies in the reference frame,
  // and that choice decides how it behaves on other shapes.
  RectTransform& rect =
      *RectTransform::CreateChildAt(scene.canvasObject, "placed", c.placed).GetComponent<RectTransform>();
  // The first screen is the reference itself and must give back the rectangle as placed. The other
  // two double one side and keep a scale of 1, so the canvas gains 1280 units across or 720 up.
  for (const auto& [screen, expected] :
       {std::pair{Vector2{1280, 720}, c.placed}, std::pair{Vector2{2560, 720}, c.atWide},
        std::pair{Vector2{1280, 1440}, c.atTall}}) {
    SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
    scene.ui.SetScreenSize(screen);
    scene.ui.Layout();
    ExpectRect(rect.ScreenBounds(), expected);
  }
}

// On each axis a rectangle does one of four things as the canvas grows. Held to the left or
// bottom, it stays; held to the right or top, it moves by the whole growth, as TopRightCorner does
// from 1080 to 2360. Centred, it moves by half, as the title does from 340 to 980. Stretched, it
// keeps both margins and takes the growth into its size, as PanelAcrossTheMiddle does from 1212 to
// 2492. The axes are decided separately, so the title is centred across but held to the top.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlacedInTheReference,
    ::testing::Values(
        PlacedCase{"BottomLeftCorner", {40, 40, 60, 60}, {40, 40, 60, 60}, {40, 40, 60, 60}},
        PlacedCase{"TopRightCorner", {1080, 620, 160, 60}, {2360, 620, 160, 60}, {1080, 1340, 160, 60}},
        PlacedCase{"TitleCentredOnTop", {340, 540, 600, 110}, {980, 540, 600, 110}, {340, 1260, 600, 110}},
        PlacedCase{"LeftOfTheMiddleKeepsToTheLeft", {240, 400, 380, 100}, {240, 400, 380, 100}, {240, 1120, 380, 100}},
        PlacedCase{"RightOfTheMiddleKeepsToTheRight", {640, 612, 290, 84}, {1920, 612, 290, 84}, {640, 1332, 290, 84}},
        PlacedCase{"DialogCentredBothWays", {340, 190, 600, 340}, {980, 190, 600, 340}, {340, 550, 600, 340}},
        // Centred, though reaching near the edges: a page stays a page.
        PlacedCase{"TallPageCentred", {190, 30, 900, 660}, {830, 30, 900, 660}, {190, 390, 900, 660}},
        // Near both side edges, and two fifths of the height across the middle: it stretches both ways.
        PlacedCase{"PanelAcrossTheMiddle", {44, 190, 1212, 310}, {44, 190, 2492, 310}, {44, 190, 1212, 1030}},
        PlacedCase{"WholeBackground", {0, 0, 1280, 720}, {0, 0, 2560, 720}, {0, 0, 1280, 1440}},
        PlacedCase{"BarAlongTheBottom", {0, 20, 1280, 80}, {0, 20, 2560, 80}, {0, 20, 1280, 80}}),
    [](const ::testing::TestParamInfo<PlacedCase>& info) { return std::string(info.param.name); });

TEST(Layout, APlacedRectangleMovesByWhatItsPositionChangesAtEveryShape) {
  UiScene scene;
  scene.ui.SetScreenSize({2560, 720});
  RectTransform& rect =
      *RectTransform::CreateChildAt(scene.canvasObject, "field", {560, 270, 160, 80}).GetComponent<RectTransform>();
  scene.ui.Layout();
  // The resting place is measured rather than assumed, since on this wider screen it differs from
  // the coordinates given. The position counts from the chosen anchors, so a move has to be added
  // to the current value. The scale is 1 here, so 7 units are 7 pixels.
  const Rect rest = rect.ScreenBounds();
  // As a shake or a tween moves it.
  rect.SetAnchoredPosition(rect.AnchoredPosition() + Vector2{7, -3});
  scene.ui.Layout();
  ExpectRect(rect.ScreenBounds(), {rest.x + 7, rest.y - 3, rest.width, rest.height});
}

TEST(Layout, InsideAPanelThatDoesNotGrowAndOutsideACanvasPlacesAreCountedFromTheBottomLeft) {
  UiScene scene;
  scene.ui.SetScreenSize({2560, 1440});
  Engine::GameObject& panel = RectTransform::CreateChildAt(scene.canvasObject, "panel", {340, 210, 600, 300});
  // The button is centred across the panel, 220 + 80 = 300 of 600, yet it must still come out 220
  // units from the panel's left edge.
  RectTransform& inPanel =
      *RectTransform::CreateChildAt(panel, "cancel", {220, 30, 160, 60}).GetComponent<RectTransform>();
  scene.ui.Layout();
  // Two pixels per unit; the panel keeps its place from the middle of the 1280 x 720 canvas.
  ExpectRect(inPanel.ScreenBounds(), {(340 + 220) * 2, (210 + 30) * 2, 320, 120});

  Engine::GameObject& loose = scene.runtime.CreateObject("loose");
  RectTransform& unparented = loose.AddComponent<RectTransform>();
  // With no parent rectangle to measure against, both anchors go to the lower left and the
  // position is simply the given corner.
  unparented.PlaceAt({900, 40, 100, 50});
  EXPECT_EQ(unparented.AnchorMin(), (Vector2{0, 0}));
  EXPECT_EQ(unparented.AnchorMax(), (Vector2{0, 0}));
  EXPECT_EQ(unparented.AnchoredPosition(), (Vector2{900, 40}));
}

bool Overlap(const Rect& a, const Rect& b) {
  // A shared edge is no overlap; a hair of rounding is allowed.
  constexpr float hair = 1e-2f;
  // The rectangles must reach past each other by more than the hair on both axes. If one ends at x
  // = 100 and the other starts there, 100.01 < 100 fails and they count as apart.
  return a.x + hair < b.x + b.width && b.x + hair < a.x + a.width && a.y + hair < b.y + b.height &&
         b.y + hair < a.y + a.height;
}

TEST(Layout, PlacedRectanglesStayWholeOnTheScreenAndApartAtEveryShape) {
  // Random layouts of rectangles apart from each other inside the reference frame: none leaves the
  // screen and none comes to overlap another, from 640 x 360 to 3840 x 2160 and 9:16 to 21:9.
  std::mt19937 random(23);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  const Vector2 screens[] = {{1280, 720}, {640, 360}, {3840, 2160}, {960, 720},  {1152, 720},
                             {1680, 720}, {405, 720}, {720, 1280},  {1280, 400}, {1280, 548},
                             {800, 600},  {500, 700}, {2560, 1080}, {1920, 1200}};
  for (int layout = 0; layout < 40; ++layout) {
    SCOPED_TRACE("layout " + std::to_string(layout));
    // A fresh scene for each layout keeps earlier rectangles out of it.
    UiScene scene;
    std::vector<Rect> placed;
    // Sizes up to most of the frame, so some rectangles lie across its middle.
    for (int attempt = 0; attempt < 5000 && placed.size() < 12; ++attempt) {
      const float width = 20.0f + unit(random) * 900.0f;
      const float height = 20.0f + unit(random) * 500.0f;
      // The corner is drawn from the room the size leaves, so the rectangle lies wholly inside the
      // frame. Sizes stay under 920 x 520, which keeps that room positive. The random calls sit in
      // a braced list, whose elements are evaluated left to right, so x is drawn before y.
      const Rect r{unit(random) * (1280.0f - width), unit(random) * (720.0f - height), width, height};
      if (std::none_of(placed.begin(), placed.end(), [&r](const Rect& other) { return Overlap(r, other); })) {
        placed.push_back(r);
      }
    }
    std::vector<RectTransform*> rects;
    for (const Rect& r : placed) {
      rects.push_back(RectTransform::CreateChildAt(scene.canvasObject, "r", r).GetComponent<RectTransform>());
    }
    for (const Vector2& screen : screens) {
      SCOPED_TRACE(std::to_string(screen.x) + " x " + std::to_string(screen.y));
      // The same rectangles go through all the screens without being placed again, so nothing may
      // carry over from one shape to the next.
      scene.ui.SetScreenSize(screen);
      scene.ui.Layout();
      for (std::size_t i = 0; i < rects.size(); ++i) {
        const Rect a = rects[i]->ScreenBounds();
        // The screen's edges get the same hundredth of a pixel of slack as Overlap allows.
        EXPECT_GE(a.x, -1e-2f);
        EXPECT_GE(a.y, -1e-2f);
        EXPECT_LE(a.x + a.width, screen.x + 1e-2f);
        EXPECT_LE(a.y + a.height, screen.y + 1e-2f);
        // Starting at i + 1 checks each pair once and never a rectangle against itself.
        for (std::size_t k = i + 1; k < rects.size(); ++k) EXPECT_FALSE(Overlap(a, rects[k]->ScreenBounds()));
      }
    }
  }
}

TEST(Layout, MeshFollowsTheRectangleAfterItMoves) {
  UiScene scene;
  Graphic& box = scene.Add<Graphic>("box", {10, 20, 30, 40});
  scene.ui.PrepareDraw();
  ASSERT_EQ(box.Mesh().Vertices().size(), 4u);
  // Vertex 2 is the top right corner: 10 + 30 = 40 and 20 + 40 = 60.
  EXPECT_EQ(box.Mesh().Vertices()[2].position, (Vector2{40, 60}));
  // Only the rectangle is touched, so the mesh has to pick up the move without a call on the
  // graphic.
  box.GetRectTransform().SetAnchoredPosition({0, 0});
  scene.ui.PrepareDraw();
  EXPECT_EQ(box.Mesh().Vertices()[2].position, (Vector2{30, 40}));
}

}  // namespace
