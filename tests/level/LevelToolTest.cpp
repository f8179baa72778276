/*
 * Runs the level tool's build and dump as functions on songs and files in a temporary folder, and
 * checks status, output and error text. Each run gets two captured streams of its own, so what the
 * tool reports stays apart from what the log prints to the console. A successful build is checked
 * by reading its files back and comparing the dump with them. The last test flips the process-wide
 * console switch, which it has to put back.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "WavFixture.h"
#include "level/AttackFile.h"
#include "level/LevelFile.h"
#include "level/LevelText.h"
#include "level/LevelTool.h"
#include "platform/core/io/Log.h"
#include "support/CapturedStream.h"
#include "support/TempDir.h"

namespace {

using Pelk::Vexlo::LevelTool;

std::string SongWithBeats(const VexloTest::TempDir& dir) { return VexloTest::WriteSongWithBeats(dir.File("song.wav")); }

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

LevelTool::BuildRequest Request(std::string wav, std::string level, std::optional<int> strategy = {},
                                bool verbose = false) {
  LevelTool::BuildRequest request;
  request.verbose = verbose;
  request.strategy = strategy;
  request.wavPath = std::move(wav);
  request.levelPath = std::move(level);
  return request;
}

ToolRun Build(const LevelTool::BuildRequest& request) {
  VexloTest::CapturedStream out;
  VexloTest::CapturedStream err;
  const int status = LevelTool::Build(request, out.Get(), err.Get());
  return {status, out.Text(), err.Text()};
}

ToolRun Dump(const std::string& path, bool json) {
  VexloTest::CapturedStream out;
  VexloTest::CapturedStream err;
  const int status = LevelTool::Dump(path, json, out.Get(), err.Get());
  return {status, out.Text(), err.Text()};
}

TEST(LevelTool, BuildWritesTheSongsLevelAndDumpShowsThatFile) {
  VexloTest::TempDir dir;
  const std::string level = dir.File("song.data");
  for (const std::optional<int> strategy : {std::optional<int>(), std::optional<int>(1)}) {
    // In the trace, -1 stands for a build that names no strategy.
    SCOPED_TRACE(strategy.value_or(-1));
    const ToolRun build = Build(Request(SongWithBeats(dir), level, strategy));
    ASSERT_EQ(build.status, LevelTool::exit_ok) << build.err;
    EXPECT_EQ(build.err, "");
    // The pattern must match the whole output and a dot does not match a line break, so a second
    // line would fail. The first digit of the beat count excludes 0.
    EXPECT_TRUE(
        std::regex_match(build.out, std::regex(".*song\\.data: (40|32) slots, [1-9]\\d* beats, 5 s, analysed in "
                                               "[0-9]+\\.[0-9] ms\n")))
        << build.out;
    // The expected text comes from the file just written, so the dump is held to that file and not
    // to fixed numbers.
    const Pelk::Vexlo::LevelData written = Pelk::Vexlo::LevelFile::Read(level);
    EXPECT_EQ(Dump(level, false).out, Pelk::Vexlo::LevelText::Lines(written));
    const Pelk::Vexlo::AttackFile::Result side = Pelk::Vexlo::AttackFile::Read(level, written);
    ASSERT_TRUE(side.attacks) << "no side file beside the level: " << side.reason;
    EXPECT_EQ(Dump(level, true).out, Pelk::Vexlo::LevelText::Json(written, *side.attacks));
    // Without this, the level left by the first pass could hide a second build that wrote none.
    std::filesystem::remove(level);
  }
}

TEST(LevelTool, EachFailureSaysWhyWithItsStatusAndWritesNothing) {
  VexloTest::TempDir dir;
  // This song can be read but holds only zero samples, so its build gets past reading and fails
  // for want of a level.
  VexloTest::WriteWav(dir.File("silent.wav"), {}, std::vector<std::int16_t>(4000, 0));
  VexloTest::WriteBytes(dir.File("short.data"), {1, 0});
  const std::string out = dir.File("out.data");
  struct Case {
    const char* name;
    LevelTool::BuildRequest request;
    const char* says;
    int status;
  };
  const Case cases[] = {
      {"missing song", Request(dir.File("none.wav"), out), "cannot read", LevelTool::exit_unreadable},
      {"silence", Request(dir.File("silent.wav"), out), "gives no level", LevelTool::exit_no_result},
      {"silence, strategy 2", Request(dir.File("silent.wav"), out, 2), "gives no level with strategy 2",
       LevelTool::exit_no_result},
      {"level into a missing folder", Request(SongWithBeats(dir), dir.File("no/out.data")), "out.data",
       LevelTool::exit_unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ToolRun run = Build(c.request);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("vexlo-level: ")) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    // The cases share one folder, so a file written at this path by one case would also fail those
    // after it.
    EXPECT_FALSE(std::filesystem::exists(out));
  }
  // The first file was never made and the second holds two bytes; both must end with the same
  // status.
  for (const char* level : {"none.data", "short.data"}) {
    SCOPED_TRACE(level);
    const ToolRun dump = Dump(dir.File(level), false);
    EXPECT_EQ(dump.status, LevelTool::exit_unreadable);
    EXPECT_EQ(dump.out, "");
    EXPECT_TRUE(dump.err.starts_with("vexlo-level: ")) << dump.err;
  }
}

TEST(LevelTool, TheConsoleCarriesTheLogOnlyForAVerboseBuildAndIsLeftAsItWas) {
  VexloTest::TempDir dir;
  const std::string song = SongWithBeats(dir);
  for (const bool verbose : {false, true}) {
    // Both earlier states matter: a verbose build that starts with the console off must turn it on
    // and then off again, and a quiet one must do the reverse.
    for (const bool consoleBefore : {false, true}) {
      SCOPED_TRACE(std::to_string(verbose) + " " + std::to_string(consoleBefore));
      Engine::Log::SetConsoleEnabled(consoleBefore);
      testing::internal::CaptureStderr();
      const ToolRun build = Build(Request(song, dir.File("a.data"), {}, verbose));
      Dump(dir.File("a.data"), false);
      const std::string console = testing::internal::GetCapturedStderr();
      EXPECT_EQ(build.status, LevelTool::exit_ok);
      EXPECT_EQ(Engine::Log::IsConsoleEnabled(), consoleBefore);
      // One line logged while the song is read stands for the whole log: it must appear exactly
      // when the build is verbose.
      EXPECT_EQ(console.find("Read wav file success") != std::string::npos, verbose) << console;
    }
  }
  Engine::Log::SetConsoleEnabled(true);
}

}  // namespace
