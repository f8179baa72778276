/*
 * Checks the vertices and colours that graphics hand to the renderer. Each test builds its own
 * UiScene, sets properties on a widget, calls PrepareDraw to bring the mesh up to date and then
 * compares the mesh's quads with corners worked out by hand. Values that do not live in the mesh,
 * such as group alpha, draw multiplier and fill amount, are read straight after the setter, with
 * no PrepareDraw between.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiScene.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/ProgressBar.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::UI::CanvasGroup;
using Engine::UI::Graphic;
using Engine::UI::Image;
using Engine::UI::ProgressBar;
using Engine::UI::UIMesh;

void ExpectColor(Color actual, Color expected) {
  EXPECT_NEAR(actual.r, expected.r, 1e-6f);
  EXPECT_NEAR(actual.g, expected.g, 1e-6f);
  EXPECT_NEAR(actual.b, expected.b, 1e-6f);
  EXPECT_NEAR(actual.a, expected.a, 1e-6f);
}

// The bottom-left and top-right corners of each quad of a mesh.
std::vector<std::pair<Vector2, Vector2>> Quads(const UIMesh& mesh) {
  std::vector<std::pair<Vector2, Vector2>> quads;
  // Adding 3 to the index, rather than subtracting from the unsigned size, keeps an empty mesh
  // from wrapping round; a trailing group of fewer than four vertices is skipped. Vertices i and i
  // + 2 are opposite corners, so this relies on each quad listing its corners in turn from the
  // bottom left.
  for (std::size_t i = 0; i + 3 < mesh.Vertices().size(); i += 4) {
    quads.emplace_back(mesh.Vertices()[i].position, mesh.Vertices()[i + 2].position);
  }
  return quads;
}

TEST(CanvasGroupAlpha, NestedGroupsMultiplyIntoAChildsEffectiveColour) {
  UiScene scene;
  Engine::GameObject& outer = scene.canvasObject.CreateChild("outer");
  CanvasGroup& outerGroup = outer.AddComponent<CanvasGroup>();
  Engine::GameObject& inner = outer.CreateChild("inner");
  CanvasGroup& innerGroup = inner.AddComponent<CanvasGroup>();
  Graphic& child = scene.Add<Graphic>(inner, "child", {0, 0, 10, 10});
  child.SetColor({0.2f, 0.4f, 0.6f, 0.8f});

  outerGroup.SetAlpha(0.5f);
  innerGroup.SetAlpha(0.5f);
  // Only alpha is scaled: 0.8 * 0.5 * 0.5 = 0.2. The draw multiplier leaves out the graphic's own
  // 0.8 and holds just the groups' 0.25.
  ExpectColor(child.EffectiveColor(), {0.2f, 0.4f, 0.6f, 0.2f});
  EXPECT_FLOAT_EQ(child.DrawMultiplier().a, 0.25f);

  // A disabled group counts as a factor of one, leaving 0.8 * 0.5 = 0.4.
  innerGroup.SetEnabled(false);
  ExpectColor(child.EffectiveColor(), {0.2f, 0.4f, 0.6f, 0.4f});
  outerGroup.SetAlpha(7.0f);  // clamped
  EXPECT_FLOAT_EQ(outerGroup.Alpha(), 1.0f);
  ExpectColor(child.EffectiveColor(), child.GetColor());
}

TEST(Graphic, AColourChangeRebuildsTheMeshAndATintDoesNot) {
  UiScene scene;
  Graphic& box = scene.Add<Graphic>("box", {0, 0, 10, 10});
  // This first pass builds the mesh, so the second one has to notice the colour change by itself.
  scene.ui.PrepareDraw();
  box.SetColor({1, 0, 0, 1});
  box.SetTint({0.5f, 0.5f, 0.5f, 1});
  scene.ui.PrepareDraw();
  ExpectColor(box.Mesh().Vertices()[0].color, {1, 0, 0, 1});
  ExpectColor(box.DrawMultiplier(), {0.5f, 0.5f, 0.5f, 1});
}

// Draws nothing and asks for nothing, yet stays a pointer target.
class EmptyGraphic : public Graphic {
 public:
  void SetVerticesDirty() override {}

 protected:
  void OnPopulateMesh(UIMesh&) override {}
};

TEST(Graphic, ADerivedGraphicMayDrawNothingAndStillTakePointers) {
  UiScene scene;
  EmptyGraphic& area = scene.Add<EmptyGraphic>("area", {0, 0, 100, 100});
  scene.ui.PrepareDraw();
  EXPECT_TRUE(area.Mesh().Empty());
  // The hit test goes by the rectangle and not by the mesh, which is empty here.
  EXPECT_EQ(scene.ui.Raycast({50, 50}), &area);
  EXPECT_EQ(scene.ui.Raycast({150, 50}), nullptr);
}

TEST(Image, SimpleKeepsTheSpritesAspectAroundThePivot) {
  UiScene scene;
  Image& image = scene.Add<Image>("image", {0, 0, 200, 100});
  image.SetSprite("Sprites/ball.png", {50, 50});
  scene.ui.PrepareDraw();
  EXPECT_EQ(Quads(image.Mesh()), (std::vector<std::pair<Vector2, Vector2>>{{{0, 0}, {200, 100}}}));
  image.SetPreserveAspect(true);
  // Moving the pivot to the middle would shift the rectangle, so the position moves by half the
  // size, (100, 50), to keep it at 0..200 by 0..100. The square sprite is then limited by the
  // height to 100 x 100, and the 100 spare units of width are split evenly: x runs from 50 to 150.
  image.GetRectTransform().SetPivot({0.5f, 0.5f});
  image.GetRectTransform().SetAnchoredPosition({100, 50});
  scene.ui.PrepareDraw();
  EXPECT_EQ(Quads(image.Mesh()), (std::vector<std::pair<Vector2, Vector2>>{{{50, 0}, {150, 100}}}));
}

TEST(Image, SlicedKeepsItsBordersAndShrinksThemWhenTheyCannotFit) {
  UiScene scene;
  Image& image = scene.Add<Image>("panel", {0, 0, 100, 60});
  image.SetSprite("Sprites/panel.png", {40, 40}, {10, 10, 10, 10});
  image.SetType(Image::Type::Sliced);
  scene.ui.PrepareDraw();
  // Quads come row by row from the bottom left, so 0 is a corner, 4 the middle and 8 the opposite
  // corner. Vertex 16 is the first one of quad 4, and its u is 10 / 40 = 0.25.
  const auto quads = Quads(image.Mesh());
  ASSERT_EQ(quads.size(), 9u);
  EXPECT_EQ(quads[0], (std::pair<Vector2, Vector2>{{0, 0}, {10, 10}}));
  EXPECT_EQ(quads[4], (std::pair<Vector2, Vector2>{{10, 10}, {90, 50}}));
  EXPECT_EQ(quads[8], (std::pair<Vector2, Vector2>{{90, 50}, {100, 60}}));
  EXPECT_FLOAT_EQ(image.Mesh().Vertices()[16].uv.x, 0.25f);  // the middle quad starts past the border

  image.GetRectTransform().SetSizeDelta({10, 60});
  scene.ui.PrepareDraw();
  // The two 10-pixel strips share 10 pixels; the middle column vanishes.
  EXPECT_EQ(Quads(image.Mesh()).size(), 6u);
  // The axes shrink separately: a height of 60 still holds both 10-pixel borders, so only the
  // width is halved.
  EXPECT_EQ(Quads(image.Mesh())[0], (std::pair<Vector2, Vector2>{{0, 0}, {5, 10}}));
}

TEST(Image, FilledShowsTheFillAmountFromEitherEnd) {
  UiScene scene;
  Image& image = scene.Add<Image>("fill", {0, 0, 200, 20});
  image.SetType(Image::Type::Filled);
  image.SetFillAmount(0.25f);
  scene.ui.PrepareDraw();
  EXPECT_EQ(Quads(image.Mesh()), (std::vector<std::pair<Vector2, Vector2>>{{{0, 0}, {50, 20}}}));
  // The texture is cut along with the quad, not squeezed into it.
  EXPECT_FLOAT_EQ(image.Mesh().Vertices()[2].uv.x, 0.25f);
  image.SetFillOrigin(Image::FillOrigin::End);
  image.SetFillMethod(Image::FillMethod::Vertical);
  scene.ui.PrepareDraw();
  // From the top end, a quarter of 20 is 5, so y runs from 15 to 20.
  EXPECT_EQ(Quads(image.Mesh()), (std::vector<std::pair<Vector2, Vector2>>{{{0, 15}, {200, 20}}}));
  image.SetFillAmount(0.0f);
  scene.ui.PrepareDraw();
  EXPECT_TRUE(image.Mesh().Empty());
}

TEST(ProgressBar, FillsItsImageWithTheClampedAmount) {
  UiScene scene;
  ProgressBar& bar = scene.Add<ProgressBar>("bar", {0, 0, 400, 20});
  Image& fill = scene.Add<Image>(bar.GetGameObject(), "fill", {0, 0, 400, 20});
  bar.SetFill(&fill);
  // Attaching the image is enough to switch its type and give it the bar's current amount.
  EXPECT_EQ(fill.GetType(), Image::Type::Filled);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);
  bar.SetFillAmount(0.6f);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.6f);
  bar.SetFillAmount(1.5f);
  EXPECT_FLOAT_EQ(bar.FillAmount(), 1.0f);
  bar.SetFillAmount(-2.0f);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.0f);
  bar.SetFillAmount(0.5f);
  scene.ui.PrepareDraw();
  EXPECT_EQ(Quads(fill.Mesh()), (std::vector<std::pair<Vector2, Vector2>>{{{0, 0}, {200, 20}}}));
}

}  // namespace
