/*
 * Runs the game as a separate process with its bot playing and judges the run by the one line of
 * figures it prints. ReadReport picks that line out of the captured output, and the tests then
 * compare its figures with fixed bounds and with each other. The exit code and the report's
 * presence are asserted first, because the figures mean nothing without them. The last test passes
 * bad options and expects a usage error with no report.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <regex>
#include <string>

#include "GameWindowTest.h"
#include "support/RunProgram.h"

namespace {

// The line the bot prints, with its figures.
struct Report {
  // Stays false when no line matched, so that the zeros below, which would pass for a run without
  // misses or hits, are not taken for one.
  bool found = false;
  int balls = 0;
  int splits = 0;
  int missed = 0;
  int hits = 0;
  int score = 0;
  int health = 0;
  double median = 0.0;
  double p99 = 0.0;
  int measured = 0;
};

Report ReadReport(const std::string& output) {
  // The median must carry a sign, as in "+3.1", or nothing matches; health may be negative.
  static const std::regex line(
      "autoplay: balls ([0-9]+) splits ([0-9]+) missed ([0-9]+) hits ([0-9]+) score ([0-9]+) health (-?[0-9]+) "
      "sync median ([-+][0-9.]+) ms p99 ([0-9.]+) ms \\(n ([0-9]+)\\)");
  std::smatch match;
  Report report;
  if (!std::regex_search(output, match, line)) return report;
  // Captures 1 to 9 fill the fields by position, so Report, the pattern and this list must keep
  // one order.
  report = {true,
            std::stoi(match[1]),
            std::stoi(match[2]),
            std::stoi(match[3]),
            std::stoi(match[4]),
            std::stoi(match[5]),
            std::stoi(match[6]),
            std::stod(match[7]),
            std::stod(match[8]),
            std::stoi(match[9])};
  return report;
}

class VexloAutoplayTest : public VexloTest::GameWindowTest {};

TEST_F(VexloAutoplayTest, TheBotCutsEveryMarkedBallOfTheDemoSongWithNoHitOnTheBeatAndQuits) {
  ASSERT_FALSE(server.Display().empty());
  const auto run = VexloTest::RunProgram(VEXLO_GAME, "--play --autoplay");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Report report = ReadReport(run.output);
  ASSERT_TRUE(report.found) << run.output;
  EXPECT_GT(report.splits, 50) << run.output;
  EXPECT_EQ(report.missed, 0) << run.output;
  EXPECT_EQ(report.hits, 0) << run.output;
  EXPECT_EQ(report.health, 5) << run.output;
  EXPECT_EQ(report.score, 10 * report.splits) << run.output;
  // The median below only counts if more than half of the balls were measured.
  EXPECT_GT(report.measured, report.balls / 2) << run.output;
  // A gross check: a debug build in a shared machine's window, against the dummy driver's clock.
  EXPECT_LT(std::abs(report.median), 50.0) << run.output;
}

TEST_F(VexloAutoplayTest, ALowSkillBotLosesItsHealthAndTheResultComesBeforeTheSongsEnd) {
  ASSERT_FALSE(server.Display().empty());
  // The dialog's screenshot waits for the bot's report before the game quits.
  const std::string shot = data.File("dialog.png");
  const auto run = VexloTest::RunProgram(VEXLO_GAME, "--play --autoplay=0.2 --seed 3 --dialog-screenshot " + shot);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(std::filesystem::is_regular_file(shot)) << run.output;
  const Report report = ReadReport(run.output);
  ASSERT_TRUE(report.found) << run.output;
  // Early: fewer than half of the demo level's 143 balls were made by then.
  EXPECT_LT(report.balls, 143 / 2) << run.output;
  // Several hits may land together, so health may end below zero.
  EXPECT_LE(report.health, 0) << run.output;
  EXPECT_GE(report.hits, 5) << run.output;
  EXPECT_LT(report.splits, report.balls / 2) << run.output;
  EXPECT_EQ(report.score, 10 * report.splits) << run.output;
}

TEST_F(VexloAutoplayTest, ASkillOutsideZeroToOneOrASeedThatIsNoWholeNumberIsAUsageError) {
  // "nan" is neither below 0 nor above 1, so a check for those two alone would let it through.
  for (const char* bad : {"--autoplay=1.5", "--autoplay=-0.1", "--autoplay=x", "--autoplay=nan", "--seed -3",
                          "--autoplay --seed 1.5", "--autoplay --controls buttons"}) {
    SCOPED_TRACE(bad);
    const auto run = VexloTest::RunProgram(VEXLO_GAME, std::string("--play ") + bad);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("--autoplay"), std::string::npos) << run.output;
    EXPECT_EQ(run.output.find("autoplay: balls"), std::string::npos) << run.output;
  }
}

}  // namespace
