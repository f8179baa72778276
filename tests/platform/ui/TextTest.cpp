#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/ui/layout/FixedWidthFontMetrics.h"
#include "platform/ui/widgets/Text.h"

namespace {

using Engine::Vector2;
using Engine::UI::FixedWidthFontMetrics;
using Engine::UI::Text;

std::vector<std::string> LineTexts(const Text& text) {
  std::vector<std::string> texts;
  for (const auto& line : text.Lines()) texts.push_back(line.text);
  return texts;
}

// Font size 20 with the stand-in: 10 units per character, 20 per line.
struct Label : ::testing::Test {
  UiScene scene;
  Text& text = scene.Add<Text>("label", {0, 0, 100, 60});
  Label() {
    text.SetFontSize(20);
    scene.ui.Layout();
  }
  void Draw() { scene.ui.PrepareDraw(); }
};

TEST_F(Label, WrapsAtSpacesAndBreaksAWordTooLongForALine) {
  text.SetText("one two three\nabcdefghijkl");
  Draw();
  EXPECT_EQ(LineTexts(text), (std::vector<std::string>{"one two", "three", "abcdefghij", "kl"}));
  text.SetWraps(false);
  Draw();
  EXPECT_EQ(LineTexts(text), (std::vector<std::string>{"one two three", "abcdefghijkl"}));
}

TEST_F(Label, AlignsLinesInTheRectangle) {
  text.SetText("abcd");
  struct Case {
    Text::Alignment alignment;
    Vector2 origin;
  };
  const Case cases[] = {
      {Text::Alignment::UpperLeft, {0, 60}},
      {Text::Alignment::MiddleCenter, {30, 40}},
      {Text::Alignment::LowerRight, {60, 20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.alignment));
    text.SetAlignment(c.alignment);
    Draw();
    ASSERT_EQ(text.Lines().size(), 1u);
    EXPECT_EQ(text.Lines()[0].origin, c.origin);
    EXPECT_FLOAT_EQ(text.Lines()[0].width, 40.0f);
  }
}

TEST_F(Label, BestFitPicksTheLargestSizeThatFitsOrTheSmallest) {
  text.SetText("abcdefgh ij");
  text.SetBestFit(true, 5, 40);
  Draw();
  // At 25 "abcdefgh" is exactly the width and the two lines take 50 of 60; at 26 the word would
  // break, which would still fit the height but does not count.
  EXPECT_EQ(text.UsedFontSize(), 25);
  EXPECT_EQ(LineTexts(text), (std::vector<std::string>{"abcdefgh", "ij"}));
  text.SetText(std::string(200, 'x'));
  Draw();
  EXPECT_EQ(text.UsedFontSize(), 5);
}

TEST_F(Label, MeasuresWithTheMetricsTheSystemIsGiven) {
  const FixedWidthFontMetrics wide(1.0f, 1.0f);
  scene.ui.UseFontMetrics(wide);
  text.SetText("abcdefg");
  Draw();
  EXPECT_EQ(LineTexts(text), (std::vector<std::string>{"abcde", "fg"}));
  EXPECT_EQ(text.Lines()[1].origin, (Vector2{0, 40}));
  // A code point of several bytes counts once.
  EXPECT_FLOAT_EQ(wide.TextWidth("", 10, "é€"), 20.0f);
}

}  // namespace
