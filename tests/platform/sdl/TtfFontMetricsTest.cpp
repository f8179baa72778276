/*
 * Checks text measurement by comparing results with each other rather than with fixed widths, so
 * the tests do not depend on one font's exact numbers. An empty font name and one that cannot be
 * opened must both give usable measurements.
 */
#include "platform/sdl/gl/TtfFontMetrics.h"

#include <gtest/gtest.h>

namespace {

using Engine::Sdl::TtfFontMetrics;

TEST(TtfFontMetricsTest, LongerTextAndBiggerSizesMeasureLarger) {
  const TtfFontMetrics metrics;
  EXPECT_GT(metrics.TextWidth("", 20, "Vexlo"), 0.0f);
  EXPECT_GT(metrics.TextWidth("", 20, "Vexlo rhythm"), metrics.TextWidth("", 20, "Vexlo"));
  EXPECT_GT(metrics.TextWidth("", 40, "Vexlo"), metrics.TextWidth("", 20, "Vexlo"));
  // A proportional font: an i is narrower than an M.
  EXPECT_LT(metrics.TextWidth("", 20, "iiii"), metrics.TextWidth("", 20, "MMMM"));
  EXPECT_EQ(metrics.TextWidth("", 20, ""), 0.0f);
  EXPECT_GT(metrics.LineHeight("", 40), metrics.LineHeight("", 20));
  EXPECT_GE(metrics.LineHeight("", 20), 20.0f);
}

TEST(TtfFontMetricsTest, AFontThatDoesNotOpenMeasuresAsTheBundledOne) {
  const TtfFontMetrics metrics;
  EXPECT_EQ(metrics.TextWidth("no such font.ttf", 24, "Vexlo"),
            metrics.TextWidth(TtfFontMetrics::default_font, 24, "Vexlo"));
  // The height is compared through the empty name, the width above through default_font.
  EXPECT_EQ(metrics.LineHeight("no such font.ttf", 24), metrics.LineHeight("", 24));
}

}  // namespace
