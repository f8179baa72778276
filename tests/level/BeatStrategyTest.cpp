#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "level/LevelData.h"
#include "platform/core/io/Log.h"
#include "platform/core/io/NumberText.h"

namespace {

using Pelk::Vexlo::LevelData;

constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

struct Built {
  std::vector<float> data;
  int total;
  std::vector<std::string> log;
};

Built BuildWith(const std::vector<float>& series, int strategy) {
  Engine::LogCapture capture;
  LevelData level;
  level.SetOrigionData(series, strategy);
  return {level.data, level.total, capture.Lines()};
}

// A series of `count` values, all `fill` except the given slots.
std::vector<float> Series(std::size_t count, float fill, std::vector<std::pair<std::size_t, float>> set) {
  std::vector<float> series(count, fill);
  for (const auto& [slot, value] : set) series[slot] = value;
  return series;
}

std::vector<float> BeatAt(std::size_t count, std::size_t slot, float value) {
  std::vector<float> data(count, 0.0f);
  data[slot] = value;
  return data;
}

bool SameBits(const std::vector<float>& a, const std::vector<float>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (std::bit_cast<std::uint32_t>(a[k]) != std::bit_cast<std::uint32_t>(b[k])) return false;
  }
  return true;
}

TEST(BeatStrategy, SeventeenValuesGiveTwoWindowsWithBeatsAtTheirQuietestSlots) {
  const Built built = BuildWith(Series(17, 1.0f, {{3, 5.0f}}), 0);
  std::vector<float> expected(16, 0.0f);
  expected[0] = 1.0f;
  expected[8] = 1.0f;
  EXPECT_EQ(built.data, expected);
  EXPECT_EQ(built.total, 2);
  ASSERT_EQ(built.log.size(), 4u);
  EXPECT_EQ(built.log[0], "\n1,1,1,5,1,1,1,1,\n1,1,1,1,1,1,1,1,\n1,");
  EXPECT_EQ(built.log[1], "duration: 2.125");
  EXPECT_EQ(built.log[2], "2,17,16," + Engine::NumberText(21.0f / 17.0f) + ",1");
  EXPECT_EQ(built.log[3], "emit : 1");
}

// Windows start at 0, 8, 16, ... while the start is below n - 8: 8 * floor((n - 1) / 8) slots.
TEST(BeatStrategy, EveryStrategyKeepsOnlyTheWindowsStartingBelowNMinusEight) {
  const struct {
    std::size_t values;
    std::size_t slots;
  } cases[] = {{0, 0}, {1, 0}, {7, 0}, {8, 0}, {9, 8}, {16, 8}, {17, 16}, {24, 16}, {25, 24}};
  for (const auto& c : cases) {
    std::vector<float> series(c.values);
    for (std::size_t k = 0; k < c.values; ++k) series[k] = static_cast<float>((k * 7) % 5);
    for (int strategy = 0; strategy < LevelData::beat_strategy_count; ++strategy) {
      SCOPED_TRACE("values " + std::to_string(c.values) + ", strategy " + std::to_string(strategy));
      const Built built = BuildWith(series, strategy);
      ASSERT_EQ(built.data.size(), c.slots);
      int beatSlots = 0;
      for (std::size_t window = 0; window < c.slots; window += 8) {
        int inWindow = 0;
        for (std::size_t k = window; k < window + 8; ++k) {
          if (built.data[k] == 0.0f) continue;
          ++inWindow;
          EXPECT_EQ(built.data[k], series[k]) << "slot " << k << " holds its own series value";
        }
        EXPECT_LE(inWindow, 1) << "window " << window;
        beatSlots += inWindow;
      }
      EXPECT_GE(built.total, beatSlots);
      EXPECT_LE(built.total, static_cast<int>(c.slots / 8));
    }
  }
}

// The first message shows the series 8 values to a line, each line opened by a break.
TEST(BeatStrategy, SeriesIsLoggedEightValuesToALine) {
  const struct {
    std::vector<float> series;
    std::string line;
  } cases[] = {
      {{3.9f}, "\n3,"},
      {{1, 2, 3, 4, 5, 6, 7, 8}, "\n1,2,3,4,5,6,7,8,"},
      {{1, 2, 3, 4, 5, 6, 7, 8, -9.5f}, "\n1,2,3,4,5,6,7,8,\n-9,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Built built = BuildWith(c.series, 0);
    ASSERT_FALSE(built.log.empty());
    EXPECT_EQ(built.log[0], c.line);
    EXPECT_EQ(built.log.size(), 4u);
  }
}

TEST(BeatStrategy, LogData1MarksNonZeroValues) {
  Engine::LogCapture capture;
  LevelData::LogData1({0.0f, 2.5f, 0.0f});
  LevelData::LogData1({1, 0, 0, 0, 0, 0, 0, -1, nan});
  EXPECT_EQ(capture.Lines(), (std::vector<std::string>{"\n0,1,0,", "\n1,0,0,0,0,0,0,1,\n1,"}));
}

// The sum runs in order in a 32-bit float: 1e8 swallows each 1, so the mean is 0, not 4/9.
TEST(BeatStrategy, AverageIsAnInOrderFloatSum) {
  const Built built = BuildWith({1e8f, 1, 1, 1, 1, -1e8f, 0, 0, 0}, 0);
  ASSERT_EQ(built.log.size(), 4u);
  // Strategy 0 then finds the window's minimum -1e8 not above 0: a beat there.
  EXPECT_EQ(built.log[2], "1,9,8,0,8");
  EXPECT_EQ(built.data, BeatAt(8, 5, -1e8f));
}

TEST(BeatStrategy, MedianIsTheUpperMiddleOfTheSortedSeries) {
  const struct {
    std::vector<float> series;
    std::string line;
  } cases[] = {
      {{3, 1, 4, 2}, "emit : 3"},
      {{9, -1, 5}, "emit : 5"},
      {{7.5f}, "emit : 7.5"},
      // NaN ranks below every number, so sorting stays well-defined.
      {{nan, 5, nan, 1, 3}, "emit : 1"},
      {{2, nan, 1, nan, nan}, "emit : nan"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const Built built = BuildWith(c.series, 0);
    ASSERT_EQ(built.log.size(), 4u);
    EXPECT_EQ(built.log[3], c.line);
  }
}

TEST(BeatStrategy, EmptySeriesPlacesNothingAndLogsZeroMeanAndMedian) {
  for (int strategy = 0; strategy < LevelData::beat_strategy_count; ++strategy) {
    SCOPED_TRACE(strategy);
    const Built built = BuildWith({}, strategy);
    EXPECT_TRUE(built.data.empty());
    EXPECT_EQ(built.total, 0);
    EXPECT_EQ(built.log, (std::vector<std::string>{"", "duration: 0", "0,0,0,0,0", "emit : 0"}));
  }
}

// One window of 8 values and a ninth value (1 unless given); each case checks the window.
struct WindowCase {
  const char* name;
  int strategy;
  std::vector<float> window;
  std::vector<float> expected;
  int total;
};

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class BeatStrategyWindow : public testing::TestWithParam<WindowCase> {};

TEST_P(BeatStrategyWindow, PlacesTheBeatWhereTheRuleSays) {
  const WindowCase& c = GetParam();
  std::vector<float> series = c.window;
  series.push_back(1.0f);
  const Built built = BuildWith(series, c.strategy);
  EXPECT_TRUE(SameBits(built.data, c.expected)) << testing::PrintToString(built.data);
  EXPECT_EQ(built.total, c.total);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BeatStrategyWindow,
    testing::Values(
        // Mean 26/9: only 9 at relative slots 0 and 7 is above it; the beat goes to 3.5 -> 3.
        WindowCase{"Strategy2MeanOfSlotsZeroAndSeven", 2, {9, 1, 1, 2, 1, 1, 1, 9}, BeatAt(8, 3, 2.0f), 1},
        WindowCase{"Strategy2NothingAboveTheMean", 2, {1, 1, 1, 1, 1, 1, 1, 1}, std::vector<float>(8), 0},
        // A minimum of 0 is a beat that stays silent: total grows, the slot stays 0.
        WindowCase{"Strategy0MinimumZero", 0, {3, 0, 5, 0, 3, 3, 3, 3}, std::vector<float>(8), 1},
        WindowCase{"Strategy0WholeWindowAboveTheMean", 0, {2, 2, 2, 2, 2, 2, 2, 2}, std::vector<float>(8), 0},
        WindowCase{"Strategy0FirstOfEqualMinima", 0, {4, 0.5f, 4, 0.5f, 4, 4, 4, 4}, BeatAt(8, 1, 0.5f), 1},
        WindowCase{"Strategy1FirstOfEqualMaxima", 1, {1, 6, 1, 6, 1, 1, 1, 1}, BeatAt(8, 1, 6.0f), 1},
        WindowCase{"Strategy1MaximumNotAboveTheMean", 1, {1, 1, 1, 1, 1, 1, 1, 1}, std::vector<float>(8), 0},
        // A NaN mean is never at or above the maximum; the NaN first slot is the maximum and gets it.
        WindowCase{"Strategy1NaNMaximumAtItsSlot", 1, {nan, 1, 9, 1, 1, 1, 1, 1}, BeatAt(8, 0, nan), 1},
        // Integer part 7 at slots 0, 1, 6: mean 7/3 -> slot 2, whose own value 3 is the beat.
        WindowCase{"Strategy3MeanOfSlotsSharingTheMaximumsIntegerPart",
                   3,
                   {7.9f, 7.2f, 3, 3, 3, 3, 7.5f, 3},
                   BeatAt(8, 2, 3.0f),
                   1},
        WindowCase{"Strategy3MaximumNotAboveTheMean", 3, {1, 1, 1, 1, 1, 1, 1, 1}, std::vector<float>(8), 0},
        // Beyond the 32-bit range truncation clamps: 5e9 and -3e9 no longer share an integer part.
        WindowCase{"Strategy3ClampsBeyondTheIntegerRange", 3, {5e9f, 1, 1, 1, 1, 1, -3e9f, 1}, BeatAt(8, 0, 5e9f), 1},
        // The series' first slot rises by 0 from itself, so the rise of 0.5 at slot 2 wins.
        WindowCase{"Strategy4FirstSlotRisesByZero", 4, {5, 4, 4.5f, 1, 1, 1, 1, 1}, BeatAt(8, 2, 4.5f), 1},
        WindowCase{"Strategy4FirstOfEqualRises", 4, {1, 1, 3, 1, 3, 1, 1, 1}, BeatAt(8, 2, 3.0f), 1},
        WindowCase{"Strategy4MaximumNotAboveTheMean", 4, {1, 1, 1, 1, 1, 1, 1, 1}, std::vector<float>(8), 0}),
    [](const testing::TestParamInfo<WindowCase>& info) { return std::string(info.param.name); });

// A window's first rise is measured from the last slot of the window before.
TEST(BeatStrategy, Strategy4RisesIntoAWindowFromTheSlotBefore) {
  const std::vector<float> series = {1, 1, 1, 1, 1, 1, 1, 0, 2, 3, 3, 3, 3, 3, 3, 3, 3};
  const Built built = BuildWith(series, 4);
  EXPECT_EQ(built.data, BeatAt(16, 8, 2.0f));
  EXPECT_EQ(built.total, 1);
}

TEST(BeatStrategy, LogDataTruncatesNaNAndOutOfRangeValuesToDefinedIntegers) {
  const Built built = BuildWith({nan, inf, -inf, 5e9f, -3e9f, 2.9f, -2.9f, -0.5f}, 0);
  ASSERT_FALSE(built.log.empty());
  EXPECT_EQ(built.log[0], "\n0,2147483647,-2147483648,2147483647,-2147483648,2,-2,0,");
}

TEST(BeatStrategy, SecondPassAppendsAndCountsOnlyItsOwnBeats) {
  LevelData level;
  level.SetOrigionData(Series(9, 1.0f, {{2, 7.0f}}), 1);
  level.SetOrigionData(Series(17, 1.0f, {{4, 6.0f}, {13, 8.0f}}), 1);
  std::vector<float> expected(24, 0.0f);
  expected[2] = 7.0f;
  expected[8 + 4] = 6.0f;
  expected[16 + 5] = 8.0f;
  EXPECT_EQ(level.data, expected);
  EXPECT_EQ(level.total, 2);
  EXPECT_EQ(level.GetDuration(), 17.0f / 8.0f);
}

TEST(BeatStrategy, UnknownStrategyIsRefused) {
  for (int strategy : {-1, LevelData::beat_strategy_count}) {
    LevelData level;
    EXPECT_THROW(level.SetOrigionData({1, 2, 3}, strategy), std::out_of_range);
    EXPECT_TRUE(level.data.empty());
  }
}

}  // namespace
