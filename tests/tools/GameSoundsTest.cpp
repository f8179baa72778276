#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "level/wav/WavFileReader.h"

namespace {

struct Sound {
  const char* file;
  double seconds;
};

// The clips the build writes into the asset folder, with the length each is made to.
constexpr Sound sounds[] = {{"hit_2.wav", 0.12}, {"lost_health.wav", 0.3}, {"end.wav", 1.2}};

std::vector<std::int16_t> Samples(Pelk::Vexlo::WavFileReader& reader) {
  std::vector<std::uint8_t> bytes;
  std::vector<std::uint8_t> block(4096);
  while (const int count = reader.ReadData(block)) bytes.insert(bytes.end(), block.begin(), block.begin() + count);
  std::vector<std::int16_t> samples(bytes.size() / 2);
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<std::int16_t>(bytes[2 * i] | (bytes[2 * i + 1] << 8));
  return samples;
}

TEST(GameSoundsTest, EachEffectIsAMono44kHzClipOfItsLengthAudibleUnclippedAndBelowTheSong) {
  for (const Sound& sound : sounds) {
    SCOPED_TRACE(sound.file);
    Pelk::Vexlo::WavFileReader reader;
    ASSERT_TRUE(reader.openFile(std::string(VEXLO_TEST_ASSET_DIR) + "/sounds/" + sound.file));
    const auto& header = *reader.getmWavFileHeader();
    EXPECT_EQ(header.mAudioFormat, 1);
    EXPECT_EQ(header.mNumChannel, 1);
    EXPECT_EQ(header.mSampleRate, 44100);
    EXPECT_EQ(header.mBitsPerSample, 16);
    const auto samples = Samples(reader);
    reader.closeFile();
    EXPECT_EQ(header.mSubChunk2Size, static_cast<std::int32_t>(samples.size() * 2));
    EXPECT_NEAR(static_cast<double>(samples.size()) / 44100.0, sound.seconds, 0.001);

    int peak = 0;
    double energy = 0.0;
    for (std::int16_t sample : samples) {
      peak = std::max(peak, std::abs(static_cast<int>(sample)));
      energy += static_cast<double>(sample) * sample;
    }
    const double rms = std::sqrt(energy / static_cast<double>(samples.size())) / 32768.0;
    // Clearly audible, yet at most about half the song's near-full-scale peak, so it never clips
    // or covers the music.
    EXPECT_GT(rms, 0.05);
    EXPECT_GT(peak, 32768 / 4);
    EXPECT_LE(peak, 32768 * 55 / 100);
    // Faded at both ends: no click.
    EXPECT_LT(std::abs(samples.front()), 200);
    EXPECT_LT(std::abs(samples.back()), 200);
  }
}

}  // namespace
