#include "platform/sdl/gl/UiPass.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "GlFrameTest.h"
#include "platform/core/io/DataFolders.h"
#include "platform/sdl/gl/ShaderProgram.h"
#include "platform/ui/UiScene.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/ProgressBar.h"
#include "platform/ui/widgets/Text.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using Engine::Color;
using Engine::Vector2;
using Engine::Sdl::FrameImage;
using Engine::Sdl::GlslDialect;
using Engine::Sdl::UiPass;
using Engine::UI::CanvasGroup;
using Engine::UI::Image;
using Engine::UI::Rect;
using Engine::UI::Text;

// A window and renderer of the asked kind, a black background and a canvas whose units are the
// window's pixels.
class UiPassTest : public VexloTest::GlFrameTest {
 protected:
  void SetUp() override {
    GlFrameTest::SetUp();
    // A fatal assertion inside the base SetUp returns only from that function, so without this
    // check the lines below would still run on a fixture that was not finished.
    if (HasFatalFailure()) return;
    scene.ui.SetScreenSize({width, height});
    scene.canvas.SetScaleMode(Engine::UI::Canvas::ScaleMode::ConstantPixelSize);
  }

  // The background is set to black on each call because the pixel checks, LitPixels among them,
  // count on black wherever nothing is drawn.
  FrameImage Draw(UiPass& pass) {
    scene.Frame();
    renderer->SetBackground(Color::Black(), Color::Black());
    return RenderFrame([&] { pass.Draw(scene.ui); });
  }

  // The pixel at x, y counted from the bottom left, as the interface counts.
  static const std::uint8_t* At(const FrameImage& image, int x, int y) {
    // Rows are stored top first with four bytes a pixel, so y is flipped: in an image 100 high, y
    // = 0 reads row 99 and y = 99 reads row 0. The pointer leads into the image's own buffer and
    // is good only while the image lives. Neither x nor y is checked against the size.
    return &image.rgba[(static_cast<std::size_t>(image.height - 1 - y) * image.width + x) * 4];
  }

  // As GlTest's, with y counted from the bottom as the user interface counts it.
  static void ExpectPixel(const FrameImage& image, int x, int y, Color expected, int tolerance = 3) {
    GlFrameTest::ExpectPixel(image, x, image.height - 1 - y, expected, tolerance);
  }

  // Pixels of the rectangle brighter than the black background.
  static int LitPixels(const FrameImage& image, Rect r) {
    int lit = 0;
    // The far edges are left out, so {100, 60, 200, 45} covers x from 100 to 299 and y from 60 to
    // 104.
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
        const std::uint8_t* pixel = At(image, x, y);
        // The three channels must sum to more than 384, an average above 128. Faint glyph edges
        // are left out, and so is a single full channel, which reaches 255 at most.
        if (pixel[0] + pixel[1] + pixel[2] > 3 * 128) ++lit;
      }
    }
    return lit;
  }

  UiScene scene;
};

TEST_P(UiPassTest, TheShadersCompileInTheContextsDialect) {
  EXPECT_NO_THROW(Engine::Sdl::ShaderProgram(GetParam().dialect, UiPass::vertex_body,
                                             Engine::Sdl::ShaderProgram::textured_tint_fragment_body));
}

TEST_P(UiPassTest, ImagesLabelsAndTheProgressBarReachTheFrame) {
  UiPass pass(GetParam().dialect);
  const Color green{0.1f, 0.8f, 0.3f};
  scene.Add<Image>("Swatch", {10, 10, 60, 40}).SetColor(green);
  const Rect labelRect{100, 110, 200, 50};
  Text& label = scene.Add<Text>("Label", labelRect);
  label.SetText("Vexlo");
  label.SetFontSize(32);
  const Rect barRect{100, 20, 200, 20};
  Image& track = scene.Add<Image>("Bar", barRect);
  track.SetColor({0.3f, 0.3f, 0.3f});
  auto& bar = track.GetGameObject().AddComponent<Engine::UI::ProgressBar>();
  // The fill is a child of the bar's object, so its rectangle is relative to the bar: {0, 0, 200,
  // 20} lands on x 100 to 300 and y 20 to 40.
  Image& fill = scene.Add<Image>(bar.GetGameObject(), "Fill", {0, 0, 200, 20});
  fill.SetColor({1.0f, 0.0f, 0.0f});
  bar.SetFill(&fill);
  bar.SetFillAmount(0.25f);

  const FrameImage frame = Draw(pass);
  // The swatch covers x 10 to 70 and y 10 to 50. Two probes sit two pixels inside opposite
  // corners, the third five pixels beyond the right edge.
  ExpectPixel(frame, 12, 12, green);
  ExpectPixel(frame, 68, 48, green);
  ExpectPixel(frame, 75, 30, Color::Black());
  // The label's glyphs: white pixels inside its rectangle, none beside it.
  EXPECT_GT(LitPixels(frame, labelRect), 200);
  // This strip lies between the bar, whose top is at y = 40, and the label, which begins at y =
  // 110, so glyphs spilling out below their rectangle would light it.
  EXPECT_EQ(LitPixels(frame, {100, 60, 200, 45}), 0);
  // A quarter of the bar is filled, the rest shows the track; the fill is drawn over it.
  ExpectPixel(frame, 102, 30, {1.0f, 0.0f, 0.0f});
  // The fill ends at 100 + 0.25 × 200 = 150. The probes keep two pixels away on either side, so
  // rounding at the edge itself does not matter.
  ExpectPixel(frame, 148, 30, {1.0f, 0.0f, 0.0f});
  ExpectPixel(frame, 152, 30, {0.3f, 0.3f, 0.3f});
  ExpectPixel(frame, 298, 30, {0.3f, 0.3f, 0.3f});
  // The swatch, the label, then track and fill together: neighbours with one texture share a call.
  EXPECT_EQ(pass.LastDrawCalls(), 3);

  // Drawing again with the same pass shows that the fill amount is taken up on each draw: the edge
  // moves to 100 + 0.75 × 200 = 250.
  bar.SetFillAmount(0.75f);
  const FrameImage fuller = Draw(pass);
  ExpectPixel(fuller, 248, 30, {1.0f, 0.0f, 0.0f});
  ExpectPixel(fuller, 252, 30, {0.3f, 0.3f, 0.3f});
}

TEST_P(UiPassTest, ACanvasGroupAtHalfAlphaHalvesTheImage) {
  UiPass pass(GetParam().dialect);
  Engine::GameObject& panel = scene.canvasObject.CreateChild("Panel");
  // The panel spans the window from its origin, so children placed in it keep window coordinates,
  // and 40, 30 is the centre of the swatch.
  UiScene::Place(panel, {0, 0, width, height});
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  scene.Add<Image>(panel, "Swatch", {10, 10, 60, 40}).SetColor({0.2f, 1.0f, 0.6f});

  ExpectPixel(Draw(pass), 40, 30, {0.2f, 1.0f, 0.6f});
  group.SetAlpha(0.5f);
  // Over black, half alpha leaves half of each channel: 0.2, 1.0, 0.6 become 0.1, 0.5, 0.3. A
  // lighter background would add its own half.
  ExpectPixel(Draw(pass), 40, 30, {0.1f, 0.5f, 0.3f});
  group.SetAlpha(0.0f);
  ExpectPixel(Draw(pass), 40, 30, Color::Black());
}

TEST_P(UiPassTest, SpritesAreDrawnUprightAndTintedByTheImagesColour) {
  VexloTest::TempDir assets;
  // The asset variable set below names this folder in place of the usual one, so the font file is
  // put in it beside the sprite.
  std::filesystem::copy_file(std::filesystem::path(VEXLO_TEST_ASSET_DIR) / "DejaVuSans.ttf",
                             assets.Path() / "DejaVuSans.ttf");
  // Two rows: red on top, blue below.
  SDL_Surface* sprite = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_RGBA32);
  ASSERT_NE(sprite, nullptr);
  // The whole surface is filled with blue, then the top row is painted over with red, as SDL
  // counts surface rows from the top.
  SDL_FillRect(sprite, nullptr, SDL_MapRGBA(sprite->format, 0, 0, 255, 255));
  SDL_Rect top{0, 0, 2, 1};
  SDL_FillRect(sprite, &top, SDL_MapRGBA(sprite->format, 255, 0, 0, 255));
  ASSERT_EQ(IMG_SavePNG(sprite, assets.File("rows.png").c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(sprite);
  // Set before the pass is made, so the sprite is looked up while the variable is in force. Being
  // declared after the folder, it is also undone before the folder goes.
  const VexloTest::ScopedEnv assetFolder(Engine::DataFolders::assetVariable, assets.Path().string());

  UiPass pass(GetParam().dialect);
  Image& image = scene.Add<Image>("Sprite", {20, 20, 100, 100});
  image.SetSprite("rows.png", {2, 2});
  image.SetColor({0.5f, 1.0f, 1.0f});
  Image& missing = scene.Add<Image>("Missing", {200, 20, 50, 50});
  missing.SetSprite("no such sprite.png", {2, 2});
  missing.SetColor({0.0f, 1.0f, 0.0f});

  const FrameImage frame = Draw(pass);
  // The sprite spans y 20 to 120, so y = 110 falls in its top row and y = 30 in its bottom one;
  // drawn upside down, the two would trade places. The tint multiplies: red 1 × 0.5 gives 0.5,
  // blue 1 × 1 stays 1.
  ExpectPixel(frame, 70, 110, {0.5f, 0.0f, 0.0f});
  ExpectPixel(frame, 70, 30, {0.0f, 0.0f, 1.0f});
  // A sprite that does not load leaves a rectangle of the image's colour.
  ExpectPixel(frame, 225, 45, {0.0f, 1.0f, 0.0f});
  // A second draw has to reuse the textures of the first. The scene includes the name that failed
  // to load, so that one must not cost a new texture every frame either.
  const int created = pass.Sprites().TexturesCreated();
  Draw(pass);
  EXPECT_EQ(pass.Sprites().TexturesCreated(), created);
}

// Lines are drawn in white and tinted as they are drawn: a fade or a new colour takes no texture.
TEST_P(UiPassTest, LabelTexturesAreMadeOnlyWhenTheTextOrSizeChanges) {
  UiPass pass(GetParam().dialect);
  Engine::GameObject& panel = scene.canvasObject.CreateChild("Panel");
  UiScene::Place(panel, {0, 0, width, height});
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  Text& label = scene.Add<Text>(panel, "Label", {10, 10, 300, 160});
  label.SetText("one\ntwo");

  Draw(pass);
  EXPECT_EQ(pass.Text().TexturesCreated(), 2);
  struct Step {
    const char* change;
    void (*apply)(Text&, CanvasGroup&);
    int made;
  };
  const Step steps[] = {
      {"nothing", [](Text&, CanvasGroup&) {}, 0},
      {"the group's alpha", [](Text&, CanvasGroup& g) { g.SetAlpha(0.5f); }, 0},
      {"the same text again", [](Text& t, CanvasGroup&) { t.SetText("one\ntwo"); }, 0},
      {"one line's text", [](Text& t, CanvasGroup&) { t.SetText("one\nthree"); }, 1},
      {"the size", [](Text& t, CanvasGroup&) { t.SetFontSize(20); }, 2},
      {"the colour",
       [](Text& t, CanvasGroup&) {
         t.SetColor({1.0f, 0.5f, 0.0f});
       },
       0},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.change);
    step.apply(label, group);
    const int before = pass.Text().TexturesCreated();
    Draw(pass);
    EXPECT_EQ(pass.Text().TexturesCreated() - before, step.made);
    // Lines no longer shown give their textures up.
    EXPECT_EQ(pass.Text().TexturesHeld(), 2);
  }
}

// The tint is the label's colour: its glyphs' fullest pixels are that colour.
TEST_P(UiPassTest, TextShowsInItsLabelsColour) {
  UiPass pass(GetParam().dialect);
  Text& label = scene.Add<Text>(scene.canvasObject, "Label", {10, 10, 300, 160});
  label.SetText("HHHH");
  label.SetFontSize(60);
  for (const Color colour : {Color{1.0f, 0.5f, 0.0f}, Color{0.0f, 0.25f, 1.0f}}) {
    label.SetColor(colour);
    const FrameImage image = Draw(pass);
    // The background is black: the brightest pixel is a glyph's inside.
    int best = 0, bestX = 0, bestY = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const std::uint8_t* p = At(image, x, y);
        if (p[0] + p[1] + p[2] > best) {
          best = p[0] + p[1] + p[2];
          bestX = x;
          bestY = y;
        }
      }
    }
    ExpectPixel(image, bestX, bestY, colour);
  }
}

VEXLO_GL_TEST_SUITE(UiPassTest);

}  // namespace
