/*
 * Checks the step that turns loudness values into a level, for each beat strategy. The expected
 * level is made directly with LevelData from the same values, so the tests follow the strategies
 * without fixed beats of their own. Other cases cover input that gives a null result and strategy
 * numbers that throw.
 */
#include "level/analysis/StrategyLevelBuilder.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "level/LevelData.h"
#include "level/LevelHeader.h"
#include "platform/core/io/Log.h"

namespace {

using Pelk::Vexlo::LevelData;
using Pelk::Vexlo::StrategyLevelBuilder;

// 17 values: two whole windows, one loud moment in the first and a rise in the second.
const std::vector<float> loudness = {40.0f, 41.0f, 70.0f, 42.0f, 40.0f, 41.0f, 40.0f, 43.0f, 44.0f,
                                     40.0f, 40.0f, 60.0f, 40.0f, 41.0f, 40.0f, 42.0f, 45.0f};

TEST(StrategyLevelBuilder, EveryStrategyGivesTheLevelItsStrategyMakesAndLogsTheBeatSlotsLast) {
  for (int strategy = 0; strategy < LevelData::beat_strategy_count; ++strategy) {
    SCOPED_TRACE("strategy " + std::to_string(strategy));
    Engine::LogCapture log;
    const auto level = StrategyLevelBuilder::Build(loudness, strategy);
    ASSERT_TRUE(level);
    // The lines are taken before the capture is cleared, since the same capture then records the
    // expected beat slots.
    const std::vector<std::string> lines = log.Lines();

    LevelData expected;
    expected.SetOrigionData(loudness, strategy);
    EXPECT_EQ(level->data, expected.data);
    EXPECT_EQ(level->total, expected.total);
    EXPECT_EQ(level->verstion, Pelk::Vexlo::LevelHeader::current_version);
    log.Clear();
    LevelData::LogData1(expected.data);
    ASSERT_FALSE(lines.empty());
    // Just the last lines are compared, so the build is free to log others before them.
    EXPECT_EQ(lines.back(), log.Lines().back());
  }
}

TEST(StrategyLevelBuilder, NoLevelWithoutABeatThatWouldBePlayed) {
  struct Case {
    const char* name;
    std::vector<float> loudness;
    int strategy;
  };
  const Case cases[] = {
      {"no frames", {}, 0},
      {"one window's worth (the last window is never whole)", std::vector<float>(8, 50.0f), 1},
      {"silence: strategy 0 places beats of 0", std::vector<float>(40, 0.0f), 0},
      {"silence: strategy 1 places none", std::vector<float>(40, 0.0f), 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::LogCapture quiet;
    // Null is also expected where strategy 0 does place beats, because their loudness is 0.
    EXPECT_EQ(StrategyLevelBuilder::Build(c.loudness, c.strategy), nullptr);
  }
}

TEST(StrategyLevelBuilder, AStrategyOutsideTheKnownOnesThrows) {
  Engine::LogCapture quiet;
  // These are the nearest numbers outside the valid range, one below 0 and one past the last
  // strategy.
  for (int strategy : {-1, LevelData::beat_strategy_count}) {
    EXPECT_THROW(StrategyLevelBuilder::Build(loudness, strategy), std::out_of_range) << strategy;
  }
}

}  // namespace
