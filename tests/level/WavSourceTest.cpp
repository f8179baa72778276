// The builder's ways to its bytes: the file read on one thread, the file read on several threads at
// once, and a song's samples streamed from memory (on one thread or several). All must give the
// level and the log of the plain read.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "DemoSong.h"
#include "WavFixture.h"
#include "WavWriter.h"
#include "level/analysis/LevelBuilder.h"
#include "level/wav/DecodedWavSource.h"
#include "level/wav/WavFileSource.h"
#include "platform/core/io/Log.h"
#include "platform/core/time/RoutineDriver.h"
#include "support/TempDir.h"

namespace {

using Pelk::Vexlo::WavFileSource;
using VexloTest::WavFormat;

// What one run of the builder yields. Level and onset numbers are kept as bit patterns so that two
// runs must agree to the last bit; a plain float comparison would accept 0.0 for -0.0.
struct Analysis {
  std::vector<std::uint32_t> level;
  std::vector<float> loudness;
  std::vector<std::string> log;
  // The onsets' times and strengths, as bits.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> onsets;
};

// Runs the builder's routine to its end on one source and gathers what it leaves behind. When no
// level comes out, that field stays empty while log, loudness and onsets are still filled in, so
// runs without a result can be compared too.
Analysis Analyse(std::unique_ptr<Pelk::Vexlo::WavSource> source, int threads) {
  Analysis analysis;
  Pelk::Vexlo::LevelBuilder builder(threads);
  {
    // The sink is declared before the driver and so destroyed after it: lines logged while the
    // routine is torn down are still caught.
    const Engine::ScopedThreadSink sink(
        [&](Engine::LogLevel, std::string_view line) { analysis.log.emplace_back(line); });
    Engine::RoutineDriver driver(builder.Build(std::move(source)));
    driver.RunToEnd();
  }
  if (const auto level = builder.GetResult()) {
    for (const float value : level->data) analysis.level.push_back(std::bit_cast<std::uint32_t>(value));
  }
  analysis.loudness = builder.GetFrameLoudness();
  for (const auto& onset : builder.GetOnsets())
    analysis.onsets.emplace_back(std::bit_cast<std::uint64_t>(onset.seconds),
                                 std::bit_cast<std::uint32_t>(onset.strength));
  return analysis;
}

// Canonical samples handed out from memory in pieces of an awkward size, as a decoder might.
class MemoryDecoder : public Pelk::Vexlo::SongDecoder {
 public:
  explicit MemoryDecoder(std::vector<std::int16_t> samples) : samples(std::move(samples)) {}

  std::size_t Read(std::span<std::int16_t> into) override {
    // Counts in frames of two samples: the room in the buffer, what is left, and 1531 at most. A
    // buffer of 4096 samples thus gets 1531 frames, or 3062 samples. At the end of the samples the
    // result is 0.
    const std::size_t frames = std::min({into.size() / 2, (samples.size() - at) / 2, std::size_t{1531}});
    std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(at), frames * 2, into.begin());
    at += frames * 2;
    return frames;
  }

 private:
  std::vector<std::int16_t> samples;
  std::size_t at = 0;
};

struct Fixture {
  const char* name;
  std::vector<std::uint8_t> bytes;
  // The canonical format (44,100 Hz 16-bit stereo, nothing behind the samples): the same samples
  // can then be streamed.
  bool canonical = false;
};

// Goes through a file on disk and back, so the bytes are those WriteWav really produces. The next
// call overwrites the same file.
std::vector<std::uint8_t> WavBytes(const VexloTest::TempDir& dir, const WavFormat& format,
                                   const std::vector<std::int16_t>& samples,
                                   const std::vector<std::uint8_t>& extra = {}) {
  VexloTest::WriteWav(dir.File("fixture.wav"), format, samples, extra);
  return VexloTest::ReadBytes(dir.File("fixture.wav"));
}

// Undoes WriteWav for a file with nothing behind its samples: the bytes 84 03 become 0x0384 = 900.
// The file must hold at least the 44 header bytes, or the unsigned size would wrap around.
std::vector<std::int16_t> Samples(const std::vector<std::uint8_t>& wav) {
  std::vector<std::int16_t> samples((wav.size() - 44) / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(wav[44 + 2 * i] | wav[45 + 2 * i] << 8);
  return samples;
}

TEST(WavSource, ReadOnThreadsAndStreamedBytesGiveTheSameLevelAndLog) {
  const VexloTest::TempDir dir;
  const WavFormat cd{44100, 2, 16};
  // A block is 176400 / 8 / 2 = 11025 samples, so the 24 blocks last three seconds.
  std::vector<std::vector<std::int16_t>> blocks(24, VexloTest::SilentBlock(cd));
  for (std::size_t i = 0; i < blocks.size(); i += 3) blocks[i] = VexloTest::ToneBlock(cd, 500.0 + 300.0 * i, 20);
  WavFormat oddRate;
  oddRate.byteRate = -16000;
  WavFormat smallest;
  smallest.byteRate = 8000;

  std::vector<Fixture> fixtures;
  fixtures.push_back({"beats", WavBytes(dir, cd, VexloTest::Join(blocks)), true});
  // 441000 samples are 882000 bytes, exactly 40 blocks of 22050, so the extra byte is left over by
  // itself.
  fixtures.push_back({"ten seconds and a byte", WavBytes(dir, cd, std::vector<std::int16_t>(441000, 900), {7})});
  fixtures.push_back(
      {"trailing chunk", WavBytes(dir, cd, VexloTest::Join(blocks), {'L', 'I', 'S', 'T', 2, 0, 0, 0, 1, 2})});
  // This fixture and the next two have no samples, so the ways of reading must also agree when
  // there is nothing to analyse.
  fixtures.push_back({"header only", WavBytes(dir, cd, {})});
  fixtures.push_back({"short header", {'R', 'I', 'F', 'F', 1, 2}});
  fixtures.push_back({"empty file", {}});
  fixtures.push_back({"negative byte rate", WavBytes(dir, oddRate, std::vector<std::int16_t>(4000, 3000))});
  fixtures.push_back({"smallest byte rate", WavBytes(dir, smallest, std::vector<std::int16_t>(4001, 3000))});
  // 88200 bytes per second make blocks of 11025 bytes, an odd number, so a block boundary can fall
  // inside a sample.
  fixtures.push_back({"odd block mono", WavBytes(dir, {44100, 1, 16}, std::vector<std::int16_t>(33075, 2000))});
  VexloTools::WriteWav16(dir.File("demo.wav"), VexloTools::demo_sample_rate, VexloTools::demo_channels,
                         VexloTools::SynthesizeDemoSong(12.0));
  fixtures.push_back({"demo song", VexloTest::ReadBytes(dir.File("demo.wav")), true});
  // Longer than every batch the threads read ahead, so batches are read again into the same places.
  const std::vector<std::uint8_t>& beats = fixtures.front().bytes;
  constexpr std::uint32_t repeats = 34;
  // The 34 repeats of 529200 bytes make 17992800, or 102 seconds. The three bytes added last are
  // not part of this size.
  std::vector<std::uint8_t> longer = VexloTest::WavHeader(cd, repeats * static_cast<std::uint32_t>(beats.size() - 44));
  for (std::uint32_t i = 0; i < repeats; ++i) longer.insert(longer.end(), beats.begin() + 44, beats.end());
  longer.insert(longer.end(), {1, 2, 3});
  // The push may move the fixtures in memory, so beats must not be used after it.
  fixtures.push_back({"longer than a window", std::move(longer)});

  for (const Fixture& fixture : fixtures) {
    SCOPED_TRACE(fixture.name);
    const std::string path = dir.File("song.wav");
    VexloTest::WriteBytes(path, fixture.bytes);
    const Analysis read = Analyse(std::make_unique<WavFileSource>(path), 1);
    for (const int threads : {2, 5}) {
      SCOPED_TRACE(std::to_string(threads) + " threads");
      const Analysis threaded = Analyse(std::make_unique<WavFileSource>(path), threads);
      EXPECT_EQ(threaded.level, read.level);
      EXPECT_EQ(threaded.loudness, read.loudness);
      EXPECT_EQ(threaded.log, read.log);
      EXPECT_EQ(threaded.onsets, read.onsets);
    }
    // DecodedWavSource puts the canonical header in front of its samples, so a file of another
    // format would not match it.
    if (!fixture.canonical) continue;
    // Keeps two empty levels from passing as equal below.
    ASSERT_FALSE(read.level.empty());
    for (const int threads : {1, 3}) {
      SCOPED_TRACE(std::to_string(threads) + " threads, streamed");
      const Analysis streamed = Analyse(
          std::make_unique<Pelk::Vexlo::DecodedWavSource>(std::make_unique<MemoryDecoder>(Samples(fixture.bytes))),
          threads);
      EXPECT_EQ(streamed.level, read.level);
      EXPECT_EQ(streamed.loudness, read.loudness);
      EXPECT_EQ(streamed.onsets, read.onsets);
      EXPECT_EQ(VexloTest::WithoutHeaderSizes(streamed.log), VexloTest::WithoutHeaderSizes(read.log));
    }
  }
}

TEST(WavSource, TheStreamedHeaderIsTheCanonicalOneWithSizesUnknown) {
  // Six samples are three frames, or 12 bytes behind the header.
  Pelk::Vexlo::DecodedWavSource source(std::make_unique<MemoryDecoder>(std::vector<std::int16_t>(6, 0x0102)));
  const std::span<const std::uint8_t> header = source.Next(44);
  const std::vector<std::uint8_t> expected = VexloTest::WavHeader({44100, 2, 16}, 0);
  std::vector<std::uint8_t> unknownSizes = expected;
  // WavHeader writes 36 here even for no data, while the stream leaves 0; the data size at byte 40
  // is 0 in both.
  std::fill(unknownSizes.begin() + 4, unknownSizes.begin() + 8, 0);
  EXPECT_EQ(std::vector(header.begin(), header.end()), unknownSizes);
  const std::span<const std::uint8_t> samples = source.Next(100);
  ASSERT_EQ(samples.size(), 12u);
  EXPECT_EQ(samples[0], 0x02);
  EXPECT_EQ(samples[1], 0x01);
  // The request for 100 bytes gave the 12 there were; an empty span now marks the end.
  EXPECT_TRUE(source.Next(100).empty());
}

}  // namespace
