/*
 * Checks the path from a WAV file to a level: the header is tested, the song is cut into frames of
 * 1/8 s, frames loud enough at a low enough frequency become candidates, and PickBeats thins these
 * into the beats. Most tests generate a small song, drive the build routine to its end or step by
 * step, and then look at the result, the log and the loudness series. The log matters here because
 * it shows figures the result does not hold, such as the candidate count. The remaining tests call
 * the static helpers and LevelFrame directly, and the last one checks a bundled level.
 */
#include "level/analysis/LevelBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "WavFixture.h"
#include "level/LevelFile.h"
#include "level/analysis/LevelFrame.h"
#include "platform/core/io/Log.h"
#include "platform/core/time/RoutineDriver.h"
#include "support/TempDir.h"

namespace {

using Pelk::Vexlo::LevelBuilder;
using Pelk::Vexlo::LevelData;
using Pelk::Vexlo::LevelFrame;
using VexloTest::WavFormat;
using Lines = std::vector<std::string>;

// What one build leaves behind, copied out so that it outlives the builder and the log capture. A
// null level means that no beat was found or the file was refused.
struct BuildRun {
  std::shared_ptr<LevelData> level;
  Lines log;
  std::vector<float> loudness;
  int resumptions = 0;

  bool Logged(const std::string& line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
  // The builder logs one such line for each frame that passes the beat test, so the number of
  // lines is the number of candidates before thinning. The misspelt word is what the builder
  // writes and has to match.
  std::vector<std::string> Statistics() const {
    std::vector<std::string> lines;
    for (const std::string& line : log) {
      if (line.starts_with("stastic ")) lines.push_back(line);
    }
    return lines;
  }
};

// The capture starts before the build so that no line is missed. The driver begins the routine as
// soon as it is constructed, which counts as the first resumption: a build that ends at once
// reports 1.
BuildRun RunBuild(const std::string& wavPath) {
  Engine::LogCapture log;
  LevelBuilder builder;
  Engine::RoutineDriver driver(builder.Build(wavPath, "ignored.data"));
  driver.RunToEnd();
  return {builder.GetResult(), log.Lines(), builder.GetFrameLoudness(), driver.Resumptions()};
}

// The level's beat slots, in order.
std::vector<int> BeatSlots(const LevelData& level) {
  std::vector<int> slots;
  for (std::size_t i = 0; i < level.data.size(); ++i) {
    if (level.data[i] != 0.0f) slots.push_back(static_cast<int>(i));
  }
  return slots;
}

// The inverse of 20 * log10(a): 60 decibels give an amplitude of 1000, and 50 give about 316.
double Amplitude(double decibels) { return std::pow(10.0, decibels / 20.0); }

// A song of `frames` blocks at 8 kHz mono, with tones of the given spectral peak levels in some frames.
std::string SongWithBeats(const VexloTest::TempDir& dir, int frames, const std::vector<std::pair<int, double>>& beats) {
  const WavFormat format;
  std::vector<std::vector<std::int16_t>> blocks(static_cast<std::size_t>(frames), VexloTest::SilentBlock(format));
  // The frame number indexes the blocks without a check, so it must be below frames.
  for (const auto& [frame, decibels] : beats) blocks[frame] = VexloTest::ToneBlock(format, Amplitude(decibels));
  const std::string path = dir.File("song.wav");
  VexloTest::WriteWav(path, format, VexloTest::Join(blocks));
  return path;
}

// The first candidate is always picked. A later one is picked when it lies at least 4 frames, half
// a second, after the last pick and its successor is strictly louder; that successor is then
// passed over. The last candidate has no successor, so it can be picked only when it is also the
// first. In the first case 2 is too close to 0, 6 is far enough and 70 beats 60, and 7 is the
// last.
TEST(LevelBuilderPick, ThinsCandidatesAsTheRuleSays) {
  struct Case {
    const char* name;
    std::vector<LevelBuilder::BeatFrame> candidates;
    std::vector<int> picked;
  };
  const Case cases[] = {
      {"0 picked, 2 too close, 6 before a louder 7", {{0, 50}, {2, 55}, {6, 60}, {7, 70}}, {0, 6}},
      {"a quieter successor keeps 5 out, the last is never picked", {{0, 50}, {5, 60}, {9, 55}}, {0}},
      {"a single candidate", {{3, 45}}, {3}},
      {"of two only the first", {{0, 50}, {10, 90}}, {0}},
      {"an equal successor is not louder", {{0, 50}, {4, 60}, {5, 60}}, {0}},
      {"exactly half a second after the last pick is enough", {{0, 50}, {4, 55}, {5, 60}}, {0, 4}},
      {"three frames after it is not", {{0, 50}, {3, 55}, {5, 60}}, {0}},
      {"the louder successor is passed over", {{0, 50}, {4, 55}, {9, 60}, {14, 70}}, {0, 4}},
      {"after a skip the next pair is tested", {{0, 50}, {4, 55}, {5, 60}, {9, 56}, {10, 57}, {11, 58}}, {0, 4, 9}},
      {"none", {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<int> picked;
    for (const auto& frame : LevelBuilder::PickBeats(c.candidates)) picked.push_back(frame.index);
    EXPECT_EQ(picked, c.picked);
  }
}

TEST(LevelBuilder, BuildsTheDocumentedExampleFromASong) {
  VexloTest::TempDir dir;
  // The same frames and levels as in the first case of the picking test, this time produced from
  // sound, so four candidates again shrink to slots 0 and 6. The 12 frames make 1.5 s.
  const BuildRun run = RunBuild(SongWithBeats(dir, 12, {{0, 50}, {2, 55}, {6, 60}, {7, 70}}));
  ASSERT_TRUE(run.level);
  EXPECT_EQ(BeatSlots(*run.level), (std::vector<int>{0, 6}));
  EXPECT_EQ(run.level->data.size(), 12u);
  EXPECT_EQ(run.level->total, 2);
  EXPECT_EQ(run.level->verstion, 1);
  EXPECT_FLOAT_EQ(run.level->GetDuration(), 1.5f);
  const std::vector<std::string> statistics = run.Statistics();
  ASSERT_EQ(statistics.size(), 4u);
  for (const char* line : {"totalFrameCount: 12", "bigDBFramesCount: 4", "pick frame: 2", "1.5"}) {
    EXPECT_TRUE(run.Logged(line)) << line;
  }
  // A slot holds its frame's spectral peak level: the third figure of that frame's statistics line.
  const std::string& first = statistics[0];
  // The search passes two commas, and stod then reads up to the next one. The cast below is needed
  // because the level keeps floats while the log shows the figure of a double.
  const double spectralPeak = std::stod(first.substr(first.find(',', first.find(',') + 1) + 1));
  EXPECT_EQ(run.level->data[0], static_cast<float>(spectralPeak));
  EXPECT_NEAR(run.level->data[0], 50.0, 1.0);
  EXPECT_NEAR(run.level->data[6], 60.0, 1.0);
}

TEST(LevelBuilder, StatisticsLineListsTheFourFiguresEachFollowedByAComma) {
  VexloTest::TempDir dir;
  const BuildRun run = RunBuild(SongWithBeats(dir, 1, {{0, 60}}));
  const std::vector<std::string> statistics = run.Statistics();
  ASSERT_EQ(statistics.size(), 1u);
  const std::string& line = statistics[0];
  EXPECT_TRUE(line.starts_with("stastic ,"));
  // The leading word has a comma of its own, hence five commas for four figures.
  EXPECT_EQ(std::count(line.begin(), line.end(), ','), 5);
  EXPECT_EQ(line.back(), ',');
}

// With one candidate there is no successor to compare with, and it must still be picked rather
// than leave the song without a level.
TEST(LevelBuilder, ASingleBeatMakesALevelOfThatBeat) {
  VexloTest::TempDir dir;
  const BuildRun run = RunBuild(SongWithBeats(dir, 9, {{5, 65}}));
  ASSERT_TRUE(run.level);
  EXPECT_EQ(BeatSlots(*run.level), std::vector<int>{5});
  EXPECT_EQ(run.level->total, 1);
}

// An amplitude of 90 is about 39.1 decibels, just under the limit of 40. A file with a header and
// no samples ends in the same way as silence does, with zero frames counted.
TEST(LevelBuilder, NoBeatMeansNoResult) {
  VexloTest::TempDir dir;
  struct Case {
    const char* name;
    std::vector<std::int16_t> samples;
  };
  const WavFormat format;
  const Case cases[] = {
      {"header only", {}},
      {"silence", VexloTest::Join({VexloTest::SilentBlock(format), VexloTest::SilentBlock(format)})},
      {"too quiet", VexloTest::ToneBlock(format, 90.0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    VexloTest::WriteWav(dir.File("quiet.wav"), format, c.samples);
    const BuildRun run = RunBuild(dir.File("quiet.wav"));
    EXPECT_FALSE(run.level);
    // Rounds up, since a partial block counts as a frame: no samples give 0, two silent blocks of
    // 1000 give 2.
    const std::size_t frames = (c.samples.size() + format.SamplesPerBlock() - 1) / format.SamplesPerBlock();
    // The order matters: both counts are logged before the message that there is no beat.
    const Lines tail(run.log.end() - 3, run.log.end());
    EXPECT_EQ(tail, (Lines{"totalFrameCount: " + std::to_string(frames), "bigDBFramesCount: 0", "get no frame"}));
  }
}

// One block is 44100 * 2 channels * 2 bytes / 8 = 22050 bytes, so 80 blocks are ten seconds, and
// the single extra byte opens frame 81. It is not even half a stereo sample, yet it must neither
// be dropped from the count nor be read as sound.
TEST(LevelBuilder, TenSecondsAndOneByteOfCdAudioGive81Slots) {
  VexloTest::TempDir dir;
  const WavFormat format{44100, 2, 16};
  std::vector<std::vector<std::int16_t>> blocks(80, VexloTest::ToneBlock(format, 3000.0, 20));
  VexloTest::WriteWav(dir.File("cd.wav"), format, VexloTest::Join(blocks), {0x01});
  const BuildRun run = RunBuild(dir.File("cd.wav"));
  EXPECT_TRUE(run.Logged("totalFrameCount: 81"));
  ASSERT_TRUE(run.level);
  EXPECT_EQ(run.level->data.size(), 81u);
  EXPECT_EQ(run.loudness.size(), 81u);
  EXPECT_EQ(run.loudness[80], 0.0f);  // the lone byte decodes as a silent frame
}

TEST(LevelBuilder, PeakLevelOfExactly40DecibelsIsNoBeat) {
  // The peak is taken over magnitudes, so -100 counts as 100, and 20 * log10(100) is exactly 40.
  EXPECT_EQ(LevelBuilder::ComputeMaxFrameDB(std::vector<std::int16_t>{3, -100, 100}, 3), 40.0);
  // Only zeros give minus infinity here; the loudness series stores 0 for such a frame instead.
  EXPECT_EQ(LevelBuilder::ComputeMaxFrameDB(std::vector<std::int16_t>{0, 0}, 2),
            -std::numeric_limits<double>::infinity());
  // The magnitude of -32768 does not fit in 16 bits, so it has to be formed in a wider type.
  EXPECT_DOUBLE_EQ(LevelBuilder::ComputeMaxFrameDB(std::vector<std::int16_t>{-32768}, 1), 20.0 * std::log10(32768.0));

  VexloTest::TempDir dir;
  const WavFormat format;
  // The limit itself is excluded: 100 gives 40 and no candidate, 101 gives about 40.09 and one.
  for (const auto& [amplitude, beats] : {std::pair{std::int16_t{100}, 0}, std::pair{std::int16_t{101}, 1}}) {
    SCOPED_TRACE(amplitude);
    VexloTest::WriteWav(dir.File("square.wav"), format, VexloTest::SquareBlock(format, amplitude));
    const BuildRun run = RunBuild(dir.File("square.wav"));
    EXPECT_EQ(run.Statistics().size(), static_cast<std::size_t>(beats));
  }
}

TEST(LevelBuilder, BeatTestRejectsPeaksAboveItsFrequencyFigure) {
  VexloTest::TempDir dir;
  const WavFormat format{44100, 1, 16};
  // Bin 95 is the last whose figure stays within 16 at 44,100 Hz.
  for (const auto& [cycles, beats] : {std::pair{95, 1}, std::pair{96, 0}, std::pair{30, 1}}) {
    SCOPED_TRACE(cycles);
    VexloTest::WriteWav(dir.File("tone.wav"), format, VexloTest::ToneBlock(format, 5000.0, cycles));
    EXPECT_EQ(RunBuild(dir.File("tone.wav")).Statistics().size(), static_cast<std::size_t>(beats));
  }
}

// Steps the default pace by hand. With 25 frames the three runs analyse 10, 10 and 5. With 20 the
// pause after the last full ten still happens, so the third run analyses nothing and only finishes
// the level.
TEST(LevelBuilder, PausesAfterEveryTenFramesAndNeverWithinOne) {
  VexloTest::TempDir dir;
  const WavFormat format;
  for (int frames : {25, 20}) {
    SCOPED_TRACE(frames);
    std::vector<std::vector<std::int16_t>> blocks(static_cast<std::size_t>(frames),
                                                  VexloTest::ToneBlock(format, 2000.0));
    VexloTest::WriteWav(dir.File("steady.wav"), format, VexloTest::Join(blocks));
    Engine::LogCapture log;
    LevelBuilder builder;
    Engine::RoutineDriver driver(builder.Build(dir.File("steady.wav"), ""));
    const auto analysed = [&] {
      return std::count_if(log.Lines().begin(), log.Lines().end(),
                           [](const std::string& line) { return line.starts_with("stastic "); });
    };
    // The driver has already run the routine to its first pause, before any Step.
    EXPECT_EQ(analysed(), 10);
    driver.Step(0.016f);
    EXPECT_EQ(analysed(), 20);
    EXPECT_TRUE(driver.IsRunning());  // paused after frame 20 even when it is the last
    driver.Step(0.016f);
    EXPECT_EQ(analysed(), frames);
    EXPECT_FALSE(driver.IsRunning());
    // The start and the two steps.
    EXPECT_EQ(driver.Resumptions(), 3);
    EXPECT_TRUE(log.Contains("totalFrameCount: " + std::to_string(frames)));
  }
}

// A budget pauses once a resumption has worked it: a budget of a microsecond pauses after the
// first frame's work already, one no song exhausts never pauses; the level is the same either way.
TEST(LevelBuilder, ABudgetPausesOnceAResumptionHasWorkedIt) {
  VexloTest::TempDir dir;
  const WavFormat format;
  constexpr int frames = 25;
  VexloTest::WriteWav(
      dir.File("steady.wav"), format,
      VexloTest::Join(std::vector<std::vector<std::int16_t>>(frames, VexloTest::ToneBlock(format, 2000.0))));
  const struct {
    const char* name;
    // The 0 in the budget cases switches off the pause by frame count, so that the budget alone
    // decides. An empty pace never pauses, unlike leaving the argument out, which pauses after
    // every ten frames.
    LevelBuilder::Pace pace;
    int least;
    int most;
  } cases[] = {
      {"no pause", {}, 1, 1},
      {"a budget of a microsecond", {0, std::chrono::microseconds(1)}, 2, frames + 1},
      {"a budget of a minute", {0, std::chrono::minutes(1)}, 1, 1},
  };
  // Holds the level of the first run, one thread without a pause. The five runs after it must give
  // exactly the same floats, so neither the pace nor the number of threads may influence the
  // result.
  std::vector<float> first;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    for (const int threads : {1, 3}) {
      LevelBuilder builder(threads);
      Engine::RoutineDriver driver(builder.Build(dir.File("steady.wav"), "", c.pace));
      while (driver.IsRunning()) driver.Step(0.016f);
      EXPECT_GE(driver.Resumptions(), c.least);
      // With threads a resumption may also end waiting for them.
      if (threads == 1) {
        EXPECT_LE(driver.Resumptions(), c.most);
      }
      ASSERT_NE(builder.GetResult(), nullptr);
      if (first.empty()) first = builder.GetResult()->data;
      EXPECT_EQ(builder.GetResult()->data, first);
    }
  }
}

// The total comes from the header's data size and the count from what is really read, so the two
// can disagree. Declaring half a block too much gives 51000 / 2000 = 25.5, rounded up to 26, and
// the share ends at 25/26. A block behind the data chunk is analysed as well, giving 26 of 25, and
// the share stops at 1. Without a declared size the total is 0 and so is the share, with no
// division by zero.
TEST(LevelBuilder, ProgressCountsTheFramesAnalysedOfTheFramesTheHeaderDeclares) {
  VexloTest::TempDir dir;
  const WavFormat format;
  const std::vector<std::int16_t> samples = VexloTest::Join(std::vector(25, VexloTest::ToneBlock(format, 2000.0)));
  const std::vector<std::uint8_t> block(static_cast<std::size_t>(format.ByteRate() / 8), 0);
  struct ProgressCase {
    const char* name;
    std::vector<std::uint8_t> extra;         // behind the samples
    std::optional<std::uint32_t> dataBytes;  // the header's data size, when not the samples'
    int total;
    std::vector<float> shares;  // after the start and each resumption
  };
  const ProgressCase cases[] = {
      {"exact", {}, std::nullopt, 25, {0.4f, 0.8f, 1.0f}},
      {"half a block more declared", {}, 25 * 2000 + 1000, 26, {10 / 26.0f, 20 / 26.0f, 25 / 26.0f}},
      {"a block behind the data chunk", block, std::nullopt, 25, {0.4f, 0.8f, 1.0f}},
      {"no size declared", {}, 0, 0, {0.0f, 0.0f, 0.0f}},
  };
  for (const ProgressCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.File("song.wav");
    VexloTest::WriteWav(path, format, samples, c.extra);
    if (c.dataBytes) {
      std::vector<std::uint8_t> bytes = VexloTest::ReadBytes(path);
      const std::vector<std::uint8_t> header = VexloTest::WavHeader(format, *c.dataBytes);
      // Replaces only the header at the front; the samples behind it stay as they were written.
      std::copy(header.begin(), header.end(), bytes.begin());
      VexloTest::WriteBytes(path, bytes);
    }
    LevelBuilder builder;
    Engine::RoutineDriver driver(builder.Build(path, ""));
    std::vector<float> shares;
    // The start has done ten frames and the first Step ten more. The second Step runs to the end,
    // and its share is added after the loop.
    for (int analysed : {10, 20}) {
      EXPECT_EQ(builder.GetProgress().analysedFrames, analysed);
      EXPECT_EQ(builder.GetProgress().totalFrames, c.total);
      shares.push_back(builder.GetProgress().Share());
      driver.Step(0.016f);
    }
    EXPECT_FALSE(driver.IsRunning());
    EXPECT_EQ(builder.GetProgress().analysedFrames, c.extra.empty() ? 25 : 26);
    shares.push_back(builder.GetProgress().Share());
    EXPECT_EQ(shares, c.shares);
  }
}

TEST(LevelBuilder, LoudnessSeriesHoldsEveryFramesPeakLevel) {
  VexloTest::TempDir dir;
  const BuildRun run = RunBuild(SongWithBeats(dir, 4, {{1, 60}}));
  ASSERT_EQ(run.loudness.size(), 4u);
  // Silence is stored as 0 rather than as the minus infinity ComputeMaxFrameDB returns for it.
  EXPECT_EQ(run.loudness[0], 0.0f);
  // Samples are whole numbers, so the amplitude is rounded before the level is taken; the series
  // then keeps it as a float.
  EXPECT_EQ(run.loudness[1], static_cast<float>(20.0 * std::log10(std::lround(Amplitude(60)))));
  EXPECT_EQ(run.loudness[2], 0.0f);
}

// The failure has to come within the start, with one log line that names the path and none of the
// usual counts.
TEST(LevelBuilder, MissingFileEndsWithoutAResultAndSaysWhy) {
  const BuildRun run = RunBuild("/nonexistent/song.wav");
  EXPECT_FALSE(run.level);
  ASSERT_EQ(run.log.size(), 1u);
  EXPECT_NE(run.log[0].find("/nonexistent/song.wav"), std::string::npos);
  EXPECT_EQ(run.resumptions, 1);
}

TEST(LevelBuilder, ShortHeaderEndsWithoutAResult) {
  VexloTest::TempDir dir;
  // Six bytes are too few for a header. The build must stop there and not go on to report zero
  // frames, as it does for a complete header without samples.
  VexloTest::WriteBytes(dir.File("short.wav"), {'R', 'I', 'F', 'F', 1, 2});
  const BuildRun run = RunBuild(dir.File("short.wav"));
  EXPECT_FALSE(run.level);
  EXPECT_FALSE(run.Logged("totalFrameCount: 0"));
}

// The byte rate determines the block length, so a zero, negative, tiny or huge value would give
// blocks that cannot be worked with. 7999 and 33554440 lie just outside the accepted byte rates,
// 768001 just outside the sample rates. The samples are loud, so an empty result comes from the
// header and not from silence.
TEST(LevelBuilderMend, ImplausibleHeaderNumbersEndTheBuildAtOnce) {
  VexloTest::TempDir dir;
  struct Case {
    std::int32_t sampleRate;
    std::int32_t byteRate;
  };
  const Case cases[] = {{8000, 0},       {8000, -16000}, {8000, 9},       {8000, 7999},    {8000, 33554440},
                        {8000, INT_MAX}, {0, 16000},     {-44100, 16000}, {768001, 16000}, {INT_MAX, 16000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.sampleRate) + " Hz, " + std::to_string(c.byteRate) + " bytes/s");
    WavFormat format;
    format.sampleRate = c.sampleRate;
    format.byteRate = c.byteRate;
    VexloTest::WriteWav(dir.File("odd.wav"), format, std::vector<std::int16_t>(4000, 3000));
    const BuildRun run = RunBuild(dir.File("odd.wav"));
    EXPECT_FALSE(run.level);
    EXPECT_EQ(run.resumptions, 1);
    // Not a single frame may have been analysed before the refusal, and the reason is logged once,
    // as the last line.
    EXPECT_TRUE(run.loudness.empty());
    EXPECT_TRUE(run.log.back().starts_with("Unsupported wav header: ")) << run.log.back();
    EXPECT_EQ(std::count_if(run.log.begin(), run.log.end(),
                            [](const std::string& line) { return line.starts_with("Unsupported"); }),
              1);
  }
}

TEST(LevelBuilderMend, SmallestAndLargestPlausibleHeadersAreAnalysed) {
  VexloTest::TempDir dir;
  // Both byte rates are limits that are still accepted. The 400 bytes of samples are less than one
  // block either way, since blocks are 1000 and 4194304 bytes long, so exactly one partial frame
  // is counted.
  for (const auto& [sampleRate, byteRate] : {std::pair{8000, 8000}, std::pair{768000, 33554432}}) {
    SCOPED_TRACE(byteRate);
    WavFormat format;
    format.sampleRate = sampleRate;
    format.byteRate = byteRate;
    VexloTest::WriteWav(dir.File("edge.wav"), format, std::vector<std::int16_t>(200, 0));
    EXPECT_TRUE(RunBuild(dir.File("edge.wav")).Logged("totalFrameCount: 1"));
  }
}

TEST(LevelBuilderMend, OddBlockLengthsStillStartOnWholeSamples) {
  // 16-bit mono at 44,100 Hz: 1/8 s is 11,025 bytes. Quiet samples read across a sample boundary
  // would pair a high byte with the next low byte and sound loud.
  VexloTest::TempDir dir;
  const WavFormat format{44100, 1, 16};
  std::vector<std::int16_t> samples(5512 * 6);
  // The values run from 10 to 39, so the high byte is always 0. Read one byte off, the low byte of
  // an 11 would become the high byte: 11 * 256 = 2816, about 69 decibels instead of 21.
  for (std::size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<std::int16_t>(10 + i % 30);
  VexloTest::WriteWav(dir.File("mono.wav"), format, samples);
  const BuildRun run = RunBuild(dir.File("mono.wav"));
  ASSERT_EQ(run.loudness.size(), 6u);
  // 39 is the largest sample, about 31.8 decibels; the small margin allows for the series being
  // stored in float.
  for (float loudness : run.loudness) EXPECT_LE(loudness, 20.0 * std::log10(39.0) + 1e-4);
  EXPECT_FALSE(run.level);
}

// Entry i is the value at the truncated position i * step, with step = values / count. Three
// values to eight entries give a step of 0.375 and the positions 0, 0, 0, 1, 1, 1, 2, 2. Ten
// values to four give 2.5 and the positions 0, 2, 5, 7. With no values the entries are filled with
// 0, so the requested length is kept.
TEST(LevelBuilderSample, StretchesAndThinsInFloatSteps) {
  struct Case {
    const char* name;
    std::vector<int> values;
    int count;
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"stretched by repeating", {1, 2, 3}, 8, {1, 1, 1, 2, 2, 2, 3, 3}},
      {"thinned by stepping", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 4, {0, 2, 5, 7}},
      {"same length", {4, 5, 6}, 3, {4, 5, 6}},
      {"no values", {}, 3, {0, 0, 0}},
      {"no entries", {1, 2}, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LevelBuilder::Sample(c.values, c.count), c.expected);
  }
  // 11,025 samples to 512: the step is 21.533203125 and the position accumulates in float.
  const std::vector<int> positions = LevelBuilder::SamplePositions(11025, 512);
  ASSERT_EQ(positions.size(), 512u);
  float position = 0.0f;
  const float step = 11025.0f / 512.0f;
  for (std::size_t i = 0; i < positions.size(); ++i, position += step) {
    ASSERT_EQ(positions[i], static_cast<int>(position)) << i;
  }
  // The last position is 511 steps in, 11003.47 before truncation, so it stays below 11025 and can
  // index the samples.
  EXPECT_EQ(positions.back(), 11003);
}

// A bin of 3 + 4i has the length 5, and dividing by half the count, 4, gives 1.25. Bin 0 and the
// middle bin 4 are set to 0 whatever they held, so they can never be the strongest bin.
TEST(LevelBuilderSpectrum, AmplitudesScaleBinsAndClearTheEdges) {
  std::vector<double> reals(8, 3.0), images(8, 4.0);
  const std::vector<double> amplitudes = LevelBuilder::ComputeAmptitudes(reals.data(), images.data(), 8);
  EXPECT_EQ(amplitudes, (std::vector<double>{0.0, 1.25, 1.25, 1.25, 0.0, 1.25, 1.25, 1.25}));
  EXPECT_EQ(LevelBuilder::Length(3.0, -4.0), 5.0);
}

// A power of two gives itself, other positive values the next lower one. Zero and negative values
// have none below them and give INT_MIN, which is no usable length.
TEST(LevelBuilderSpectrum, NearestPowerOfTwoBelow) {
  const std::pair<int, int> cases[] = {{512, 512}, {600, 512},         {1, 1},       {2, 2},
                                       {3, 2},     {INT_MAX, 1 << 30}, {0, INT_MIN}, {-5, INT_MIN}};
  for (const auto& [value, expected] : cases) {
    SCOPED_TRACE(value);
    EXPECT_EQ(LevelBuilder::computeMinAndNearest(value), expected);
  }
}

// The mean divides by all six bins, the two zeros included. Bins 2 and 4 are equally strong, and
// the lower one must set the frequency.
TEST(LevelFrame, FindsTheFirstStrongestBinAndTheMeanOfAllBins) {
  LevelFrame frame;
  frame.index = 3;
  frame.setData(std::vector<double>{0.0, 10.0, 1000.0, 5.0, 1000.0, 0.0});
  EXPECT_EQ(frame.getMaxAmptitude(), 1000.0);
  EXPECT_DOUBLE_EQ(frame.getMaxDB(), 60.0);
  EXPECT_DOUBLE_EQ(frame.getAvarageDB(), 20.0 * std::log10(2015.0 / 6.0));
  EXPECT_EQ(frame.getMaxAmptitudeHZ(44100), LevelFrame::computeHz(2, 44100, 6));  // the lower twin
  // The time is that of the frame's end: frame 3 gives (3 + 1) * 0.125 = 0.5.
  EXPECT_EQ(frame.getTimeFromStart(0.125f), 0.5f);
}

// Amplitudes up to 1 give 0, where the plain formula would give about -6 for 0.5. A NaN is not
// caught by this limit and comes out as NaN.
TEST(LevelFrame, DecibelsAreNeverNegative) {
  const std::pair<double, double> cases[] = {{0.0, 0.0}, {0.5, 0.0}, {1.0, 0.0}, {10.0, 20.0}, {100.0, 40.0}};
  for (const auto& [amplitude, decibels] : cases) {
    SCOPED_TRACE(amplitude);
    EXPECT_EQ(LevelFrame::getDB(amplitude), decibels);
  }
  EXPECT_TRUE(std::isnan(LevelFrame::getDB(std::nan(""))));
}

// The sample rate is divided by the length in whole numbers first, and the result is scaled by bin
// / length. At 44100 Hz that is 86, and the figure passes 16 after bin 95. At 8000 Hz it is 15, so
// even bin 511 stays below the limit and no tone is rejected for its frequency.
TEST(LevelFrame, FrequencyFigureDividesByTheLengthTwice) {
  struct Case {
    int sampleRate;
    int lastPassingBin;
  };
  const Case cases[] = {{44100, 95}, {48000, 88}, {22050, 190}, {8000, 511}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sampleRate);
    int last = -1;
    for (int bin = 0; bin < 512; ++bin) {
      if (LevelFrame::computeHz(bin, c.sampleRate, 512) <= 16.0) last = bin;
    }
    EXPECT_EQ(last, c.lastPassingBin);
  }
  EXPECT_EQ(LevelFrame::computeMaxHz(44100, 512), 86.0 * 22050.0);
  // The figure is computed in float and only then widened, so the expected value has to take the
  // same route to match exactly.
  EXPECT_EQ(LevelFrame::computeHz(511, 44100, 512), static_cast<double>(511.0f / 512.0f * 86.0f));
}

TEST(FallbackLevel, TheBundledLevelHasBeatsAllThroughTheDemoSong) {
  const LevelData level = Pelk::Vexlo::LevelFile::Read(VEXLO_TEST_ASSET_DIR "/tm_kh_level.data");
  EXPECT_EQ(level.verstion, 1);
  EXPECT_GE(level.GetDuration(), 60.0f);
  EXPECT_LE(level.GetDuration(), 90.0f);
  // On average at least one beat every two seconds; the gap check below covers how they are
  // spread.
  EXPECT_GE(level.total, level.GetDuration() / 2.0f);
  const std::vector<int> slots = BeatSlots(level);
  // Taking the front or the back of an empty list would be undefined, so the test has to stop
  // here.
  ASSERT_FALSE(slots.empty());
  // The stretch before the first beat counts as a gap, and so does the one after the last beat,
  // added below; otherwise a level with all its beats bunched in the middle could pass.
  int gap = slots.front();
  for (std::size_t i = 1; i < slots.size(); ++i) gap = std::max(gap, slots[i] - slots[i - 1]);
  gap = std::max(gap, static_cast<int>(level.data.size()) - slots.back());
  EXPECT_LE(gap, 10 * 8);  // never ten seconds without a beat
}

}  // namespace
