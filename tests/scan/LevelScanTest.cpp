/*
 * Runs LevelScan over small generated music folders and checks its status, its summary line and
 * its progress lines. The fixture writes songs below `music`, and Scan() runs the scan with two
 * captured streams and hands their text back for the tests to search. Songs and levels share one
 * temporary folder for the length of a test, so a second Scan() starts from what the first one
 * left there. Each test makes `music` before it writes a song.
 */
#include "scan/LevelScan.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "PluginSongCodec.h"
#include "SongFixture.h"
#include "support/CapturedStream.h"
#include "support/TempDir.h"

namespace {

namespace fs = std::filesystem;
using Pelk::Vexlo::LevelScan;

struct ScanRun {
  int status = -1;
  std::string progress;
  std::string out;
};

// A final newline adds no empty entry: "3/4 a\n4/4 b\n" gives two lines, so the size is the number
// of progress lines printed.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// A music folder scanned in this process, with the plugin's decoder and content key, as the tool
// does. Songs named ".wav" are analysed as they are. Verbose, so each analysis shows in the output
// as a "== <song>" line before its log.
class LevelScanTest : public ::testing::Test {
 protected:
  void Song(const std::string& name, double seconds) const {
    VexloTest::WriteWav((music / name).string(), 44100, 2, VexloTest::TestSong(44100, 2, seconds));
  }
  void Silence(const std::string& name) const {
    VexloTest::WriteWav((music / name).string(), 44100, 2, std::vector<std::int16_t>(44100 * 2, 0));
  }

  // Codec and LevelScan are new on each call, so nothing kept in those objects reaches the next
  // scan. The texts are copied out before the streams close.
  ScanRun Scan() {
    VexloTest::CapturedStream progress;
    VexloTest::CapturedStream out;
    PluginSongCodec codec;
    LevelScan scan(codec, {{music.string()}, dir.Path() / "levels", 2, true}, stop);
    const int status = scan.Run(progress.Get(), out.Get());
    return {status, progress.Text(), out.Text()};
  }

  // Declared before `music`, whose initializer calls dir.Path(); members are initialized in the
  // order of declaration.
  VexloTest::TempDir dir;
  fs::path music = dir.Path() / "music";
  std::atomic<bool> stop{false};
};

TEST_F(LevelScanTest, TwoCopiesOfASongAreAnalysedOnceAndCountedAsTwo) {
  fs::create_directories(music / "copy");
  Song("one.wav", 3.0);
  fs::copy_file(music / "one.wav", music / "copy" / "one.wav");
  const ScanRun run = Scan();
  EXPECT_EQ(run.status, LevelScan::exit_ok) << run.out << run.progress;
  // One analysis serves both files, yet the summary and the progress lines count each file.
  EXPECT_EQ(Count(run.out, "== "), 1u) << run.out;
  EXPECT_NE(run.out.find("found 2 songs: 2 analysed, 0 already cached, 0 no level, 0 failed\n"), std::string::npos)
      << run.out;
  EXPECT_EQ(Count(run.progress, ": analysed ("), 2u) << run.progress;
}

TEST_F(LevelScanTest, ASongRememberedAsHavingNoLevelIsNotAnalysedAgain) {
  fs::create_directories(music);
  Silence("quiet.wav");
  const ScanRun first = Scan();
  EXPECT_EQ(Count(first.out, "== "), 1u) << first.out;
  EXPECT_NE(first.out.find("found 1 songs: 0 analysed, 0 already cached, 1 no level, 0 failed\n"), std::string::npos)
      << first.out;
  const ScanRun second = Scan();
  EXPECT_EQ(second.status, LevelScan::exit_ok);
  // No "== " line means no analysis ran, while the summary still counts the song under "no level".
  EXPECT_EQ(Count(second.out, "== "), 0u) << second.out;
  EXPECT_NE(second.out.find("found 1 songs: 0 analysed, 0 already cached, 1 no level, 0 failed\n"), std::string::npos)
      << second.out;
  EXPECT_NE(second.out.find("no level: " + (music / "quiet.wav").string() + "\n"), std::string::npos) << second.out;
}

TEST_F(LevelScanTest, TheLastProgressLineReadsFoundOfFound) {
  // Songs done already count from the start: one cached, one known to have no level.
  fs::create_directories(music);
  Song("cached.wav", 2.0);
  Silence("quiet.wav");
  ASSERT_EQ(Scan().status, LevelScan::exit_ok);
  // The lengths 2.0, 2.5 and 3.0 keep the songs different; equal copies would share one analysis.
  Song("a.wav", 2.5);
  Song("b.wav", 3.0);
  const ScanRun run = Scan();
  EXPECT_NE(run.out.find("found 4 songs: 2 analysed, 1 already cached, 1 no level, 0 failed\n"), std::string::npos)
      << run.out;
  const std::vector<std::string> lines = Lines(run.progress);
  // Four songs are found and two are done beforehand, so only two lines are printed and the first
  // already reads 3/4.
  ASSERT_EQ(lines.size(), 2u) << run.progress;
  EXPECT_TRUE(lines[0].starts_with("3/4 ")) << run.progress;
  EXPECT_TRUE(lines[1].starts_with("4/4 ")) << run.progress;
}

}  // namespace
