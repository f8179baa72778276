// The vexlo-level tool as a player or a script uses it: its exit codes, its summary and its dump.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <limits>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "WavFixture.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using VexloTest::Quoted;

// Runs the tool to its end and returns its exit code and output together. The arguments form one
// string, so any path in them goes through Quoted first.
VexloTest::ProgramRun Tool(const std::string& arguments) { return VexloTest::RunProgram(VEXLO_LEVEL_TOOL, arguments); }

// Writes song.wav into the folder and returns its path. The 40 blocks are one slot each, 5 s in
// all, so a slot lasts 0.125 s. A tone fills slots 0, 5, 10 and so on up to 35, with silence
// between them for the beats to stand out from.
std::string SongWithBeats(const VexloTest::TempDir& dir) {
  const VexloTest::WavFormat format;
  std::vector<std::vector<std::int16_t>> blocks(40, VexloTest::SilentBlock(format));
  for (std::size_t frame = 0; frame < blocks.size(); frame += 5) {
    // The pitch rises with the slot, 400 Hz at slot 0, 600 Hz at slot 5 and 1800 Hz at slot 35, so
    // no two tones are the same.
    blocks[frame] = VexloTest::ToneBlock(format, 400.0 + 40.0 * static_cast<double>(frame));
  }
  const std::string path = dir.File("song.wav");
  VexloTest::WriteWav(path, format, VexloTest::Join(blocks));
  return path;
}

TEST(VexloLevelCli, BuildWritesTheLevelAndDumpShowsIt) {
  VexloTest::TempDir dir;
  const std::string level = dir.File("song.data");
  const auto build = Tool("build " + Quoted(SongWithBeats(dir)) + " " + Quoted(level));
  ASSERT_EQ(build.exitCode, 0) << build.output;
  // The slot count and the length follow from the song and are fixed here. The number of beats and
  // the time taken are left open, as they depend on the analysis and the machine.
  EXPECT_TRUE(
      std::regex_search(build.output, std::regex(R"(song\.data: 40 slots, \d+ beats, 5 s, analysed in [0-9.]+ ms\n$)")))
      << build.output;
  EXPECT_EQ(build.output.find("WavFileReader"), std::string::npos);  // the analysis log only with --verbose

  const auto dump = Tool("dump " + Quoted(level));
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  EXPECT_TRUE(dump.output.starts_with("version: 1\nslots: 40\ntotal: "));
  // The first beat line comes right after the duration and has to be slot 0, where the song's
  // first tone lies.
  EXPECT_TRUE(std::regex_search(dump.output, std::regex(R"(\nduration: 5\n0:[0-9.]+\n)"))) << dump.output;
}

// Feeds the dump a level written by hand, byte by byte, so that the expected numbers do not depend
// on the analysis, then checks a built level for consistency.
TEST(VexloLevelCli, DumpAsJsonHoldsTheLevelsNumbers) {
  VexloTest::TempDir dir;
  // Version 7; slots 0, 52.5, 0, -3.25, 0.1f, NaN, 0: every value as stored, even those no build makes.
  std::vector<std::uint8_t> file = {7, 0, 0, 0};
  const float values[] = {0.0f, 52.5f, 0.0f, -3.25f, 0.1f, std::numeric_limits<float>::quiet_NaN(), 0.0f};
  for (const float value : values) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    // Lowest byte first, whatever the machine's own order: 52.5f has the bits 0x42520000 and is
    // stored as 00 00 52 42.
    for (int i = 0; i < 4; ++i) file.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
  }
  VexloTest::WriteBytes(dir.File("odd.data"), file);
  const auto dump = Tool("dump --json " + Quoted(dir.File("odd.data")));
  ASSERT_EQ(dump.exitCode, 0) << dump.output;
  const nlohmann::json level = nlohmann::json::parse(dump.output);
  EXPECT_EQ(level["version"], 7);
  EXPECT_EQ(level["slots"], 7);
  // Only slots other than zero count as beats: 52.5, -3.25, 0.1f and the NaN. The negative value
  // and the NaN are not dropped.
  EXPECT_EQ(level["total"], 4);
  // 7 slots of 0.125 s each.
  EXPECT_EQ(level["duration"].get<double>(), 0.875);
  // Each beat is its slot, its start in seconds and its value, so slot 3 starts at 3 * 0.125 =
  // 0.375. JSON has no NaN, hence the null.
  const nlohmann::json expected = nlohmann::json::parse("[[1, 0.125, 52.5], [3, 0.375, -3.25], [5, 0.625, null]]");
  ASSERT_EQ(level["beats"].size(), 4u);
  EXPECT_EQ(level["beats"][0], expected[0]);
  EXPECT_EQ(level["beats"][1], expected[1]);
  // Slot 4 is compared field by field because 0.1f widened to a double is not the double 0.1, so a
  // parsed literal would not match.
  EXPECT_EQ(level["beats"][2][0], 4);
  EXPECT_EQ(level["beats"][2][1].get<double>(), 0.5);
  EXPECT_EQ(level["beats"][2][2].get<float>(), 0.1f);  // the float itself, not a rounded text
  EXPECT_EQ(level["beats"][3], expected[2]);

  const auto built = Tool("build " + Quoted(SongWithBeats(dir)) + " " + Quoted(dir.File("song.data")));
  ASSERT_EQ(built.exitCode, 0) << built.output;
  const nlohmann::json song = nlohmann::json::parse(Tool("dump --json " + Quoted(dir.File("song.data"))).output);
  EXPECT_EQ(song["slots"], 40);
  EXPECT_EQ(song["duration"], 5);
  EXPECT_EQ(song["beats"].size(), song["total"].get<std::size_t>());
  EXPECT_GT(song["total"].get<int>(), 0);
  for (const auto& beat : song["beats"]) EXPECT_GT(beat[2].get<double>(), 40.0);
}

TEST(VexloLevelCli, DumpGivesEachBeatsArrivalFromTheSideFileThatBelongsToTheLevel) {
  VexloTest::TempDir dir;
  // Each beat's tone starts 40 ms into its slot, out of silence: the music's attack.
  const VexloTest::WavFormat format;
  // 8000 * 40 / 1000 = 320 samples. The multiplication has to come first, since 40 / 1000 is 0 in
  // whole numbers.
  const std::size_t late = static_cast<std::size_t>(format.sampleRate) * 40 / 1000;
  std::vector<std::vector<std::int16_t>> blocks(40, VexloTest::SilentBlock(format));
  for (std::size_t frame = 0; frame < blocks.size(); frame += 5) {
    blocks[frame] = VexloTest::ToneBlock(format, 400.0 + 40.0 * static_cast<double>(frame));
    // Silences the head of the tone in place. The block keeps its length, so the later slots do
    // not shift.
    std::fill(blocks[frame].begin(), blocks[frame].begin() + static_cast<std::ptrdiff_t>(late), 0);
  }
  VexloTest::WriteWav(dir.File("late.wav"), format, VexloTest::Join(blocks));
  const std::string level = dir.File("late.data");
  ASSERT_EQ(Tool("build " + Quoted(dir.File("late.wav")) + " " + Quoted(level)).exitCode, 0);
  ASSERT_TRUE(std::filesystem::exists(dir.File("late.attacks")));

  // Dumps the level afresh at each call, so it sees whatever files are there by then. It uses
  // EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  const auto arrivals = [&] {
    const nlohmann::json dump = nlohmann::json::parse(Tool("dump --json " + Quoted(level)).output);
    EXPECT_EQ(dump["arrivals"].size(), dump["beats"].size());
    std::vector<std::pair<double, double>> starts;  // (slot start, arrival)
    for (std::size_t i = 0; i < dump["beats"].size(); ++i)
      starts.emplace_back(dump["beats"][i][1].get<double>(), dump["arrivals"][i].get<double>());
    return starts;
  };
  const auto withAttacks = arrivals();
  // Without this an empty list would let the loop below pass unchecked.
  ASSERT_GT(withAttacks.size(), 3u);
  // Within a hop of the detector's finest step (64 frames, 8 ms at 8 kHz) of the tone's start.
  for (const auto& [start, arrival] : withAttacks) EXPECT_NEAR(arrival, start + 0.040, 0.009) << start;

  // A side file that is not the level's, or none: the slots' starts.
  const std::vector<std::uint8_t> side = VexloTest::ReadBytes(dir.File("late.attacks"));
  // Puts another song's level at the same path. The first song's side file was read beforehand, so
  // that this build cannot change the bytes kept for the next step.
  ASSERT_EQ(Tool("build " + Quoted(SongWithBeats(dir)) + " " + Quoted(level)).exitCode, 0);
  VexloTest::WriteBytes(dir.File("late.attacks"), side);
  for (const auto& [start, arrival] : arrivals()) EXPECT_EQ(arrival, start);
  std::filesystem::remove(dir.File("late.attacks"));
  for (const auto& [start, arrival] : arrivals()) EXPECT_EQ(arrival, start);
}

// The counterpart of the plain build, whose output must not hold these lines. They are matched
// letter for letter as the tool prints them.
TEST(VexloLevelCli, VerboseBuildAlsoPrintsTheAnalysisLog) {
  VexloTest::TempDir dir;
  const auto build = Tool("build --verbose " + Quoted(SongWithBeats(dir)) + " " + Quoted(dir.File("a.data")));
  ASSERT_EQ(build.exitCode, 0) << build.output;
  for (const char* line : {"WavFileReader / Read wav file success !\n", "totalFrameCount: 40\n", "stastic ,"}) {
    EXPECT_NE(build.output.find(line), std::string::npos) << line;
  }
}

TEST(VexloLevelCli, FailuresExitWithTheirOwnCodeAndWriteNothing) {
  VexloTest::TempDir dir;
  VexloTest::WriteWav(dir.File("silent.wav"), {}, std::vector<std::int16_t>(4000, 0));
  VexloTest::WriteBytes(dir.File("short.wav"), {'R', 'I', 'F', 'F'});
  VexloTest::WriteBytes(dir.File("short.data"), {1, 0});
  // A folder with a song's extension, so the name alone cannot tell it from a file.
  std::filesystem::create_directory(dir.File("folder.wav"));
  struct Case {
    const char* name;
    std::string arguments;
    int exitCode;
  };
  const std::string out = Quoted(dir.File("out.data"));
  // Code 1 is a command line the tool cannot use, 2 a file it cannot read or write, and 3 a song
  // file that is there but yields no level.
  const Case cases[] = {
      {"missing song", "build " + Quoted(dir.File("none.wav")) + " " + out, 2},
      {"a folder", "build " + Quoted(dir.File("folder.wav")) + " " + out, 2},
      {"silence", "build " + Quoted(dir.File("silent.wav")) + " " + out, 3},
      {"not a whole header", "build " + Quoted(dir.File("short.wav")) + " " + out, 3},
      {"level into a missing folder", "build " + Quoted(SongWithBeats(dir)) + " " + Quoted(dir.File("no/out.data")), 2},
      {"dump of a missing level", "dump " + Quoted(dir.File("none.data")), 2},
      {"dump of a two-byte file", "dump " + Quoted(dir.File("short.data")), 2},
      {"no command", "", 1},
      {"unknown command", "play", 1},
      {"build without paths", "build", 1},
      {"unknown option", "build --fast a.wav b.data", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto run = Tool(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.output;
    // The message has to open the output, so nothing may be printed before it.
    EXPECT_TRUE(run.output.starts_with("vexlo-level: ")) << run.output;
    // Checked after each case, as several builds share this target and a file left by one would
    // otherwise be blamed on a later one.
    EXPECT_FALSE(std::filesystem::exists(dir.File("out.data")));
  }
}

// Asking for help succeeds with 0, while running the tool with no command fails with 1.
TEST(VexloLevelCli, HelpExplainsBothCommandsAndTheStrategies) {
  const auto help = Tool("--help");
  EXPECT_EQ(help.exitCode, 0);
  for (const char* text : {"Usage: vexlo-level", "build", "dump", "scan", "--verbose", "--strategy", "4  the moment"}) {
    EXPECT_NE(help.output.find(text), std::string::npos) << text;
  }
  // Help is given although IN and OUT are absent, which on a plain build is an error.
  const auto buildHelp = Tool("build --help");
  EXPECT_EQ(buildHelp.exitCode, 0);
  for (const char* text : {"Usage: vexlo-level build", "IN", "OUT", "--strategy", "4  the moment"}) {
    EXPECT_NE(buildHelp.output.find(text), std::string::npos) << text;
  }
}

}  // namespace
