// Runs the built vexlo-level tool on generated WAV files.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <numbers>
#include <string>
#include <vector>

#include "WavWriter.h"
#include "level/LevelData.h"
#include "level/LevelReader.h"
#include "level/analysis/LevelBuilder.h"
#include "platform/core/io/Log.h"
#include "platform/core/time/RoutineDriver.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

namespace {

using Pelk::Vexlo::LevelData;

constexpr int sample_rate = 8000;
// 1000 samples, the length of one loudness frame and of one level slot.
constexpr int frame_samples = sample_rate / 8;

using ToolRun = VexloTest::ProgramRun;
using VexloTest::Quoted;

ToolRun RunTool(const std::string& arguments) { return VexloTest::RunProgram(VEXLO_LEVEL_TOOL, arguments); }

// 10.6 s of 8 kHz mono: a 250 Hz tone, loud on every fourth frame of 1/8 s (beats of different
// loudness), a quiet hum in between; `amplitude` 0 makes it silent. The last frame is partial.
std::string WriteSong(const VexloTest::TempDir& dir, const std::string& name, double amplitude) {
  // 84800 samples are 84.8 frames, which the analysis counts as 85.
  std::vector<std::int16_t> samples(84800);
  for (std::size_t k = 0; k < samples.size(); ++k) {
    const std::size_t frame = k / frame_samples;
    // Loud frames run from 3000 to 8400: frame 0 gives 3000, frame 4 gives 3000 + 900 * 6 = 8400,
    // frame 8 gives 7500. Quiet frames stay between 40 and 60. With an amplitude of 1 the peak
    // fits a 16-bit sample; a factor of 4 would overflow it.
    const double level = frame % 4 == 0 ? 3000.0 + 900.0 * static_cast<double>((frame * 5) % 7)
                                        : 40.0 + 10.0 * static_cast<double>(frame % 3);
    const double t = static_cast<double>(k) / sample_rate;
    samples[k] =
        static_cast<std::int16_t>(std::lround(amplitude * level * std::sin(2.0 * std::numbers::pi * 250.0 * t)));
  }
  const std::string path = dir.File(name);
  VexloTools::WriteWav16(path, sample_rate, 1, samples);
  return path;
}

// The builder run in this process, as the tool runs it.
struct Analysis {
  std::vector<float> frameLoudness;
  std::vector<float> level;
};

// Gives the tests a reference to compare the tool's file with. The driver is declared after the
// builder, so it is destroyed first and the routine never outlives the object it works on. Without
// a result, level stays empty, which callers have to check before comparing.
Analysis Analyse(const std::string& wav) {
  Engine::LogCapture quiet;
  Pelk::Vexlo::LevelBuilder builder;
  Engine::RoutineDriver driver(builder.Build(wav, ""));
  driver.RunToEnd();
  Analysis analysis{builder.GetFrameLoudness(), {}};
  if (builder.GetResult()) analysis.level = builder.GetResult()->data;
  return analysis;
}

struct LevelFile {
  int version;
  std::vector<float> data;
};

LevelFile ReadLevel(const std::string& path) {
  Pelk::Vexlo::LevelReader reader;
  reader.Open(path);
  // Initialisers in braces run from left to right, so the header is fetched before the data is
  // read.
  LevelFile file{reader.GetHeader().version, reader.ReadData()};
  reader.Close();
  return file;
}

// Turns floats into their bit patterns so that a comparison is exact: with ==, 0.0 and -0.0 would
// count as equal and a NaN would differ from itself.
std::vector<std::uint32_t> Bits(const std::vector<float>& values) {
  std::vector<std::uint32_t> bits;
  for (float value : values) bits.push_back(std::bit_cast<std::uint32_t>(value));
  return bits;
}

// Runs the tool once per strategy and compares its file with the same strategy applied in this
// process to the loudness of the same song. The window loop also checks the shape of the level by
// itself, so an error shared by both sides would still show there.
TEST(BeatStrategyCli, EveryStrategyWritesWholeSecondsWithAtMostOneBeatEach) {
  VexloTest::TempDir dir;
  const std::string wav = WriteSong(dir, "song.wav", 1.0);
  const Analysis analysis = Analyse(wav);
  const std::size_t frames = analysis.frameLoudness.size();
  ASSERT_EQ(frames, 85u);

  for (int strategy = 0; strategy < LevelData::beat_strategy_count; ++strategy) {
    SCOPED_TRACE("strategy " + std::to_string(strategy));
    const std::string out = dir.File("level" + std::to_string(strategy) + ".data");
    const ToolRun run = RunTool("build --strategy " + std::to_string(strategy) + " " + Quoted(wav) + " " + Quoted(out));
    ASSERT_EQ(run.exitCode, 0) << run.output;

    const LevelFile file = ReadLevel(out);
    EXPECT_EQ(file.version, 1);
    // 85 frames give 8 * (84 / 8) = 80 slots, ten whole seconds; the last five frames get no slot.
    ASSERT_EQ(file.data.size(), 8 * ((frames - 1) / 8));
    int beats = 0;
    for (std::size_t window = 0; window < file.data.size(); window += 8) {
      int inWindow = 0;
      for (std::size_t k = window; k < window + 8; ++k) inWindow += file.data[k] != 0.0f ? 1 : 0;
      EXPECT_LE(inWindow, 1) << "window at slot " << window;
      beats += inWindow;
    }
    // Without this a level of nothing but zeros would pass the check of at most one beat per
    // window.
    EXPECT_GT(beats, 0);

    Engine::LogCapture quiet;
    LevelData expected;
    expected.SetOrigionData(analysis.frameLoudness, strategy);
    EXPECT_EQ(Bits(file.data), Bits(expected.data));
  }
}

// Without the option the level keeps one slot per frame, 85 here, instead of being cut to whole
// seconds as with a strategy.
TEST(BeatStrategyCli, WithoutStrategyTheLevelIsTheBuildersOwn) {
  VexloTest::TempDir dir;
  const std::string wav = WriteSong(dir, "song.wav", 1.0);
  const Analysis analysis = Analyse(wav);
  // An empty reference would mean that the builder found no beat in this process, and the
  // comparison below would say nothing.
  ASSERT_FALSE(analysis.level.empty());
  const std::string out = dir.File("level.data");
  const ToolRun run = RunTool("build " + Quoted(wav) + " " + Quoted(out));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const LevelFile file = ReadLevel(out);
  EXPECT_EQ(file.version, 1);
  EXPECT_EQ(file.data.size(), analysis.frameLoudness.size());
  EXPECT_EQ(Bits(file.data), Bits(analysis.level));
}

// Strategy 0 places a beat of 0 in every second of silence: nothing would be played.
TEST(BeatStrategyCli, SilentSongGivesNoLevel) {
  VexloTest::TempDir dir;
  const std::string wav = WriteSong(dir, "silence.wav", 0.0);
  const std::string out = dir.File("level.data");
  const ToolRun run = RunTool("build --strategy 0 " + Quoted(wav) + " " + Quoted(out));
  // Exit code 3 stands apart from the 1 of a usage error: the arguments were fine, but the song
  // yields no level. No output file may be left behind either.
  EXPECT_EQ(run.exitCode, 3) << run.output;
  EXPECT_FALSE(std::filesystem::exists(out));
}

// Covers a number past each end of the range, a word, a number with trailing letters, and a second
// --strategy with no value behind it. The options follow the two paths, so they must be recognised
// there as well, and the error has to come before the output file is created.
TEST(BeatStrategyCli, StrategyOutsideZeroToFourIsAUsageError) {
  VexloTest::TempDir dir;
  const std::string wav = WriteSong(dir, "song.wav", 1.0);
  const std::string out = dir.File("level.data");
  for (const std::string options :
       {"--strategy 5", "--strategy -1", "--strategy x", "--strategy 1x", "--strategy 2 --strategy"}) {
    SCOPED_TRACE(options);
    const ToolRun run = RunTool("build " + Quoted(wav) + " " + Quoted(out) + " " + options);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_TRUE(run.output.starts_with("vexlo-level: --strategy: ")) << run.output;
    EXPECT_FALSE(std::filesystem::exists(out));
  }
}

}  // namespace
