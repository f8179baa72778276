#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "DemoSong.h"
#include "GameWindowTest.h"
#include "WavWriter.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "level/analysis/LevelBuilder.h"
#include "level/wav/WavFileSource.h"
#include "platform/core/time/RoutineDriver.h"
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

// The bot plays short songs to keep each run to seconds: the demo song's synthesis at a length of
// the test's choosing, with a level beside it.
class VexloAutoplayTest : public VexloTest::GameWindowTest {
 protected:
  // The song of `seconds` and its level as the game's analysis builds it.
  std::string AnalysedSong(double seconds) {
    const std::string song = WriteSong(seconds);
    Pelk::Vexlo::LevelBuilder builder;
    Engine::RoutineDriver(builder.Build(std::make_unique<Pelk::Vexlo::WavFileSource>(song))).RunToEnd();
    const std::shared_ptr<Pelk::Vexlo::LevelData> level = builder.GetResult();
    EXPECT_TRUE(level);
    if (level) {
      Pelk::Vexlo::LevelFile::Write(*level, data.File("song.data"));
      beats = level->total;
    }
    return "--level " + VexloTest::Quoted(data.File("song.data")) + " --song " + VexloTest::Quoted(song);
  }
  // The song of `seconds` with a level of one beat every `every` slots from the first second on.
  std::string SongWithBeats(double seconds, int every) {
    const std::string song = WriteSong(seconds);
    Pelk::Vexlo::LevelData level;
    std::vector<float> slots(static_cast<std::size_t>(seconds * level.GetIntervalCount()), 0.0f);
    for (std::size_t slot = 8; slot < slots.size(); slot += static_cast<std::size_t>(every)) slots[slot] = 60.0f;
    level.SetLevel(std::move(slots));
    Pelk::Vexlo::LevelFile::Write(level, data.File("song.data"));
    beats = level.total;
    return "--level " + VexloTest::Quoted(data.File("song.data")) + " --song " + VexloTest::Quoted(song);
  }

  int beats = 0;

 private:
  std::string WriteSong(double seconds) {
    const std::string song = data.File("song.wav");
    VexloTools::WriteWav16(song, VexloTools::demo_sample_rate, VexloTools::demo_channels,
                           VexloTools::SynthesizeDemoSong(seconds));
    return song;
  }
};

// The window's frames take what the machine gives them: on a loaded machine a frame of 100 ms now
// and then lets a ball past the line or into the figure, as it would a player's. That the bot handles
// every ball at steady or jittered frames is AutoPlayerTest's; here it plays through the window's
// input, most balls handled, and its summary agrees with the dialog.
TEST_F(VexloAutoplayTest, TheBotPlaysASongThroughTheWindowCuttingAndDodgingAndQuitsWithItsSummary) {
  ASSERT_FALSE(server.Display().empty());
  const std::string song = AnalysedSong(10.0);
  ASSERT_GT(beats, 10);
  const auto run = VexloTest::RunProgram(VEXLO_GAME, song + " --autoplay");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const Report report = ReadReport(run.output);
  ASSERT_TRUE(report.found) << run.output;
  EXPECT_EQ(report.balls, beats) << run.output;
  EXPECT_GT(report.splits, 2 * report.missed) << run.output;
  EXPECT_LE(report.hits, 1) << run.output;
  EXPECT_EQ(report.health, 5 - report.hits) << run.output;
  EXPECT_EQ(report.score, 10 * report.splits) << run.output;
  EXPECT_GT(report.measured, report.balls / 2) << run.output;
  // A gross check: a debug build in a shared machine's window, against the dummy driver's clock.
  EXPECT_LT(std::abs(report.median), 50.0) << run.output;
}

TEST_F(VexloAutoplayTest, ALowSkillBotLosesItsHealthAndTheResultComesBeforeTheSongsEnd) {
  ASSERT_FALSE(server.Display().empty());
  // Four balls a second for a minute, some of them obstacles, most of which a bot of this skill
  // meets: its health runs out in seconds, long before the song's end.
  const std::string song = SongWithBeats(60.0, 2);
  // The dialog's screenshot waits for the bot's report before the game quits.
  const std::string shot = data.File("dialog.png");
  const auto run = VexloTest::RunProgram(VEXLO_GAME, song + " --autoplay=0.2 --seed 3 --dialog-screenshot " + shot);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_TRUE(std::filesystem::is_regular_file(shot)) << run.output;
  const Report report = ReadReport(run.output);
  ASSERT_TRUE(report.found) << run.output;
  // Early: fewer than half of the level's balls were made by then.
  EXPECT_LT(report.balls, beats / 2) << run.output;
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
