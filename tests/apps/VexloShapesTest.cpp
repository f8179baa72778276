// The game at window shapes from 9:16 to 21:9 and from 640 x 360 to 3840 x 2160: the lobby's title
// and main buttons, the play scene's heart, progress and Back, and the result dialog lie whole in
// the window, each where it belongs (kept to its edges, or to the middle), and the background
// reaches every corner.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Screenshot.h"
#include "XServer.h"
#include "platform/ui/layout/Rect.h"
#include "support/RunProgram.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using Engine::UI::Rect;
using VexloTest::Screenshot;

constexpr float reference_width = 1280.0f;
constexpr float reference_height = 720.0f;

struct Shape {
  const char* name;
  int width;
  int height;
};

void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

// Where a piece of the interface keeps to, in each direction.
enum class Edge { Low, Middle, High };

// A piece drawn at `design` in the 1280 x 720 reference (from the bottom left), and the edges it
// keeps its distance from on other shapes.
struct Piece {
  Rect design;
  Edge x;
  Edge y;
};

float Scale(const Shape& shape) {
  return std::min(static_cast<float>(shape.width) / reference_width,
                  static_cast<float>(shape.height) / reference_height);
}

// The piece in window pixels: the interface grows by the scale of the side that is shorter against
// the reference, and each piece keeps its distance, so scaled, from the edge it keeps to.
Rect OnScreen(const Piece& piece, const Shape& shape) {
  const float scale = Scale(shape);
  const auto axis = [scale](float low, float reference, int window, Edge edge) {
    const float length = static_cast<float>(window) / scale;
    const float at = edge == Edge::Low    ? low
                     : edge == Edge::High ? length - (reference - low)
                                          : low + (length - reference) / 2.0f;
    return at * scale;
  };
  return {axis(piece.design.x, reference_width, shape.width, piece.x),
          axis(piece.design.y, reference_height, shape.height, piece.y), piece.design.width * scale,
          piece.design.height * scale};
}

using Test = std::function<bool(const std::uint8_t*)>;

bool White(const std::uint8_t* p) { return std::min({p[0], p[1], p[2]}) > 200; }
// The lobby's main buttons, and the pink and blue of its title's letters.
bool ButtonPink(const std::uint8_t* p) {
  return p[0] > 195 && p[0] < 225 && p[1] > 45 && p[1] < 75 && p[2] > 100 && p[2] < 135;
}
bool TitleColour(const std::uint8_t* p) {
  return (p[0] > 240 && p[1] < 90 && p[2] > 100 && p[2] < 160) || (p[0] < 120 && p[2] > 200);
}
// The lobby's other buttons.
bool ButtonBlue(const std::uint8_t* p) { return p[0] < 80 && p[1] > 50 && p[1] < 95 && p[2] > 120 && p[2] < 175; }
bool Heart(const std::uint8_t* p) { return p[0] > 200 && p[1] < 120 && p[2] > 80 && p[2] < 180; }
bool ReplayBlue(const std::uint8_t* p) { return p[0] < 90 && p[1] > 160 && p[2] > 220; }

class Shot {
 public:
  Shot(const std::string& file, const Shape& shape) : image(file), shape(shape) {}

  bool Read() const { return image.IsSized(shape.width, shape.height); }

  // The piece lies whole in the window, `margin` pixels from its edges.
  void ExpectInside(const Rect& r, float margin) const {
    EXPECT_GE(r.x, margin);
    EXPECT_GE(r.y, margin);
    EXPECT_LE(r.x + r.width, static_cast<float>(shape.width) - margin);
    EXPECT_LE(r.y + r.height, static_cast<float>(shape.height) - margin);
  }

  // Pixels passing `test` in r, after r is trimmed by `inset` pixels on each side (edges blend).
  int Count(const Rect& r, const Test& test, float inset = 0.0f) const {
    const Rect inner{r.x + inset, r.y + inset, std::max(0.0f, r.width - 2 * inset),
                     std::max(0.0f, r.height - 2 * inset)};
    return image.Count(inner, test);
  }
  float Fraction(const Rect& r, const Test& test, float inset) const {
    const float area = std::max(0.0f, r.width - 2 * inset) * std::max(0.0f, r.height - 2 * inset);
    return area > 0.0f ? static_cast<float>(Count(r, test, inset)) / area : 0.0f;
  }

  // The smallest rectangle around every pixel passing `test` in the window, or in the part of it
  // from `fromX` rightwards.
  Rect Around(const Test& test, int fromX = 0) const {
    int low_x = shape.width, low_y = shape.height, high_x = -1, high_y = -1;
    for (int y = 0; y < shape.height; ++y) {
      for (int x = std::max(fromX, 0); x < shape.width; ++x) {
        if (!test(image.At(x, y))) continue;
        low_x = std::min(low_x, x), low_y = std::min(low_y, y), high_x = std::max(high_x, x),
        high_y = std::max(high_y, y);
      }
    }
    if (high_x < 0) return {};
    return {static_cast<float>(low_x), static_cast<float>(low_y), static_cast<float>(high_x - low_x + 1),
            static_cast<float>(high_y - low_y + 1)};
  }

  const std::uint8_t* At(int x, int y) const { return image.At(x, y); }

 private:
  Screenshot image;
  Shape shape;
};

void ExpectNear(const Rect& actual, const Rect& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

class VexloShapesTest : public ::testing::TestWithParam<Shape> {
 protected:
  // Room for the largest window.
  VexloTest::XServer server{3840, 2160};
  // Mesa's software driver leaves untraceable allocations behind at exit.
  const VexloTest::ScopedEnv noLeakCheck{"ASAN_OPTIONS", "detect_leaks=0"};
  const VexloTest::ScopedEnv audioDriver{"SDL_AUDIODRIVER", "dummy"};
  VexloTest::TempDir data;
  const VexloTest::ScopedEnv dataFolder{"VEXLO_DATA_DIR", data.Path().string()};

  const Shape& shape = GetParam();
  const std::string size = std::to_string(shape.width) + "x" + std::to_string(shape.height);
  // A little more than a pixel each way, and the scaled fonts' rounding.
  const float tolerance = 2.0f + 2.0f * Scale(shape);

  std::string Run(const std::string& arguments, const std::string& name) {
    const std::string file = data.File(name);
    const auto run =
        VexloTest::RunProgram(VEXLO_GAME, "--window-size " + size + " " + arguments + " " + VexloTest::Quoted(file));
    EXPECT_EQ(run.exitCode, 0) << run.output;
    return file;
  }
};

// Both ends of the window's top row (and of its bottom row, where nothing else reaches it) show the
// same background: no band of another colour beside the layout, none of the window left unpainted.
void ExpectTheBackgroundAcross(const Shot& shot, const Shape& shape, bool bottomToo) {
  std::vector<int> rows{shape.height - 1};
  if (bottomToo) rows.push_back(0);
  for (const int y : rows) {
    SCOPED_TRACE("row " + std::to_string(y));
    const std::uint8_t* left = shot.At(0, y);
    const std::uint8_t* right = shot.At(shape.width - 1, y);
    for (int channel = 0; channel < 3; ++channel) EXPECT_NEAR(left[channel], right[channel], 6);
    EXPECT_GT(left[0] + left[1] + left[2], 15) << "not the clear colour's black";
  }
}

TEST_P(VexloShapesTest, TheLobbysTitleAndButtonsLieWholeWhereTheyBelongOnItsBackground) {
  ASSERT_FALSE(server.Display().empty());
  const Shot shot(Run("--screenshot-after 20", "lobby.png"), shape);
  ASSERT_TRUE(shot.Read()) << IMG_GetError();
  const float scale = Scale(shape);

  // The title kept to the top left corner.
  const Rect title = OnScreen({{60, 590, 540, 120}, Edge::Low, Edge::High}, shape);
  // The two main buttons side by side, kept to the top right corner: right of the title (whose
  // letters' edges blend into the same pink), every pixel of their pink is theirs.
  const Rect buttons = OnScreen({{640, 612, 600, 84}, Edge::High, Edge::High}, shape);
  ExpectNear(shot.Around(ButtonPink, static_cast<int>(title.x + title.width) + 2), buttons, tolerance);
  shot.ExpectInside(buttons, 1.0f);
  shot.ExpectInside(title, 1.0f);
  EXPECT_GT(shot.Count(title, TitleColour), 2000.0f * scale * scale) << "the title's letters";
  // Exit kept to the bottom right corner, whole.
  const Rect exit = OnScreen({{1060, 24, 160, 60}, Edge::High, Edge::Low}, shape);
  shot.ExpectInside(exit, 1.0f);
  EXPECT_GT(shot.Fraction(
                exit, [](const std::uint8_t* p) { return ButtonBlue(p) || White(p); }, 3.0f),
            0.9f);
  ExpectTheBackgroundAcross(shot, shape, true);
}

TEST_P(VexloShapesTest, ThePlaySceneKeepsTheHeartProgressAndBackAlongTheTopOverTheSky) {
  ASSERT_FALSE(server.Display().empty());
  const Shot shot(Run("--play --screenshot-after 40", "play.png"), shape);
  ASSERT_TRUE(shot.Read()) << IMG_GetError();
  const float scale = Scale(shape);

  const Rect heart = OnScreen({{24, 652, 48, 48}, Edge::Low, Edge::High}, shape);
  shot.ExpectInside(heart, 4.0f);
  EXPECT_GT(shot.Fraction(heart, Heart, 0.0f), 0.12f) << "heart";
  const Rect progress = OnScreen({{490, 652, 300, 48}, Edge::Middle, Edge::High}, shape);
  shot.ExpectInside(progress, 4.0f);
  EXPECT_GT(shot.Count(progress, White), 30.0f * scale * scale) << "progress";
  const Rect back = OnScreen({{1120, 648, 140, 56}, Edge::High, Edge::High}, shape);
  shot.ExpectInside(back, 4.0f);
  EXPECT_GT(shot.Count(back, White), 30.0f * scale * scale) << "back";

  ExpectTheBackgroundAcross(shot, shape, false);
}

// A level file as the game writes them: a little-endian version, then one float per slot.
void WriteLevel(const std::string& file, const std::vector<float>& slots) {
  std::ofstream out(file, std::ios::binary);
  const std::int32_t version = 1;
  out.write(reinterpret_cast<const char*>(&version), sizeof version);
  for (float slot : slots) out.write(reinterpret_cast<const char*>(&slot), sizeof slot);
}

TEST_P(VexloShapesTest, TheResultDialogLiesWholeInTheMiddle) {
  ASSERT_FALSE(server.Display().empty());
  const std::string level = data.File("short.data");
  WriteLevel(level, std::vector<float>(8, 0.0f));  // one second without a beat
  const std::string song = (std::filesystem::path(VEXLO_TEST_ASSET_DIR) / "demo_song.wav").string();
  const Shot shot(
      Run("--level " + VexloTest::Quoted(level) + " --song " + VexloTest::Quoted(song) + " --dialog-screenshot",
          "dialog.png"),
      shape);
  ASSERT_TRUE(shot.Read()) << IMG_GetError();
  const float scale = Scale(shape);

  // The panel, 460 x 300 in the middle, with Replay at its foot: every sky-blue pixel is Replay's.
  const Rect panel = OnScreen({{410, 210, 460, 300}, Edge::Middle, Edge::Middle}, shape);
  shot.ExpectInside(panel, 8.0f);
  const Rect replay = OnScreen({{520, 250, 240, 80}, Edge::Middle, Edge::Middle}, shape);
  ExpectNear(shot.Around(ReplayBlue), replay, tolerance);
  const Rect score = OnScreen({{430, 390, 420, 80}, Edge::Middle, Edge::Middle}, shape);
  EXPECT_GT(shot.Count(score, White), 100.0f * scale * scale) << "score";
}

INSTANTIATE_TEST_SUITE_P(Shapes, VexloShapesTest,
                         ::testing::Values(Shape{"FourByThree", 960, 720}, Shape{"SixteenByTen", 1152, 720},
                                           Shape{"TwentyOneByNine", 1680, 720}, Shape{"NineBySixteen", 405, 720},
                                           Shape{"Smallest", 640, 360}, Shape{"Largest", 3840, 2160},
                                           Shape{"LowAndWide", 1280, 400}, Shape{"Narrow", 500, 700}),
                         [](const ::testing::TestParamInfo<Shape>& info) { return std::string(info.param.name); });

}  // namespace
