#include "level/analysis/OnsetDetector.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <string>
#include <vector>

namespace {

using Pelk::Vexlo::OnsetDetector;

// A song of `seconds` made to order, channels interleaved, as 16-bit little-endian bytes.
class Song {
 public:
  Song(int sampleRate, int channels, double seconds)
      : rate(sampleRate), channels(channels), samples(static_cast<std::size_t>(seconds * sampleRate) * channels) {}

  // Deterministic white noise at `amplitude` (of full scale) all through.
  void Noise(double amplitude) {
    std::uint64_t state = 0x9e3779b97f4a7c15ull;
    for (double& sample : samples) {
      state ^= state << 13;
      state ^= state >> 7;
      state ^= state << 17;
      sample += amplitude * (static_cast<double>(state >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0);
    }
  }
  // A kick: a decaying low sine (swept down a little) from sample frame `at` on.
  void Kick(std::size_t at, double amplitude) {
    AddFrom(at, 0.4, [&](double t) {
      const double phase = 2.0 * std::numbers::pi * (50.0 * t + 2.0 * (1.0 - std::exp(-t / 0.03)));
      return amplitude * std::exp(-t / 0.12) * std::sin(phase);
    });
  }
  // A click: a burst of bright noise of a few milliseconds.
  void Click(std::size_t at, double amplitude) {
    std::uint64_t state = 12345 + at;
    AddFrom(at, 0.02, [&](double t) {
      state = state * 6364136223846793005ull + 1442695040888963407ull;
      const double white = static_cast<double>(state >> 11) / static_cast<double>(1ull << 53) * 2.0 - 1.0;
      return amplitude * std::exp(-t / 0.004) * white;
    });
  }
  // A steady tone, from one frame to another.
  void Tone(std::size_t from, std::size_t to, double frequency, double amplitude) {
    for (std::size_t frame = from; frame < to && frame < Frames(); ++frame) {
      const double t = static_cast<double>(frame) / rate;
      for (int c = 0; c < channels; ++c) {
        samples[frame * channels + c] += amplitude * std::sin(2.0 * std::numbers::pi * frequency * t);
      }
    }
  }

  std::vector<std::uint8_t> Bytes() const {
    std::vector<std::uint8_t> bytes;
    for (const double sample : samples) {
      const auto value = static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0, 1.0) * 32767.0));
      bytes.push_back(static_cast<std::uint8_t>(value));
      bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint16_t>(value) >> 8));
    }
    return bytes;
  }
  std::size_t Frames() const { return samples.size() / channels; }
  double Seconds(std::size_t frame) const { return static_cast<double>(frame) / rate; }

  const int rate;
  const int channels;

 private:
  template <typename Shape>
  void AddFrom(std::size_t at, double seconds, Shape shape) {
    const auto length = static_cast<std::size_t>(seconds * rate);
    for (std::size_t i = 0; i < length && at + i < Frames(); ++i) {
      const double value = shape(static_cast<double>(i) / rate);
      for (int c = 0; c < channels; ++c) samples[(at + i) * channels + c] += value;
    }
  }

  std::vector<double> samples;
};

std::vector<OnsetDetector::Onset> Detect(const Song& song, const std::vector<std::size_t>& pieces = {}) {
  const std::vector<std::uint8_t> bytes = song.Bytes();
  OnsetDetector detector(song.rate, song.channels);
  std::size_t at = 0;
  for (std::size_t i = 0; at < bytes.size(); ++i) {
    const std::size_t size = pieces.empty() ? bytes.size() : std::min(pieces[i % pieces.size()], bytes.size() - at);
    detector.Feed(std::span<const std::uint8_t>(bytes.data() + at, size));
    at += size;
  }
  detector.Finish();
  return detector.Onsets();
}

TEST(OnsetDetector, FindsEachKickAndClickOverNoiseWithinTwoAndAHalfMilliseconds) {
  struct Case {
    const char* name;
    int rate;
    int channels;
  };
  const Case cases[] = {{"44.1 kHz stereo", 44100, 2}, {"48 kHz mono", 48000, 1}, {"22.05 kHz, 3 channels", 22050, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Song song(c.rate, c.channels, 6.0);
    song.Noise(0.01);
    // Frames that fall anywhere within a span, kicks loud and soft, clicks between them.
    const std::vector<std::size_t> kicks = {
        static_cast<std::size_t>(0.5 * c.rate) + 17, static_cast<std::size_t>(1.3 * c.rate) + 40,
        static_cast<std::size_t>(2.9 * c.rate) + 3, static_cast<std::size_t>(4.1 * c.rate) + 61};
    const std::vector<std::size_t> clicks = {static_cast<std::size_t>(0.9 * c.rate) + 29,
                                             static_cast<std::size_t>(2.2 * c.rate) + 50,
                                             static_cast<std::size_t>(3.6 * c.rate) + 11};
    for (std::size_t i = 0; i < kicks.size(); ++i) song.Kick(kicks[i], i % 2 == 0 ? 0.8 : 0.2);
    for (const std::size_t click : clicks) song.Click(click, 0.3);
    // The noise starts the song, out of the silence before it.
    std::vector<double> expected = {0.0};
    for (const std::size_t frame : kicks) expected.push_back(song.Seconds(frame));
    for (const std::size_t frame : clicks) expected.push_back(song.Seconds(frame));
    std::sort(expected.begin(), expected.end());

    const std::vector<OnsetDetector::Onset> found = Detect(song);
    std::string times;
    for (const OnsetDetector::Onset& onset : found) times += " " + std::to_string(onset.seconds);
    ASSERT_EQ(found.size(), expected.size()) << times;
    for (std::size_t i = 0; i < found.size(); ++i) {
      EXPECT_NEAR(found[i].seconds, expected[i], 0.0025) << "onset " << i;
      EXPECT_GT(found[i].strength, 1.0f);
    }
  }
}

TEST(OnsetDetector, SteadySoundAndSilenceGiveNoOnsetBeyondTheirStart) {
  Song song(44100, 2, 5.0);
  song.Noise(0.05);
  // A steady low tone from 1 s on: a bass note that holds, whose cycles are longer than a hop.
  song.Tone(44100, 5 * 44100, 45.0, 0.5);
  const std::vector<OnsetDetector::Onset> found = Detect(song);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NEAR(found[0].seconds, 0.0, 0.002);  // the noise starts the song
  EXPECT_NEAR(found[1].seconds, 1.0, 0.01);   // the tone

  EXPECT_TRUE(Detect(Song(44100, 2, 3.0)).empty());
}

TEST(OnsetDetector, PiecesOfAnySizeGiveTheSameOnsets) {
  Song song(44100, 2, 3.0);
  song.Noise(0.01);
  for (const double at : {0.4, 1.1, 1.75, 2.5}) song.Kick(static_cast<std::size_t>(at * 44100) + 9, 0.6);
  const std::vector<OnsetDetector::Onset> whole = Detect(song);
  ASSERT_EQ(whole.size(), 5u);  // the song's start and the kicks
  // Odd sizes split samples between pieces; tiny ones fall below a channel's sample.
  for (const std::vector<std::size_t>& pieces : {std::vector<std::size_t>{22050}, std::vector<std::size_t>{1, 3, 1001},
                                                 std::vector<std::size_t>{2, 5, 7, 255}}) {
    const std::vector<OnsetDetector::Onset> split = Detect(song, pieces);
    ASSERT_EQ(split.size(), whole.size());
    for (std::size_t i = 0; i < whole.size(); ++i) {
      EXPECT_EQ(split[i].seconds, whole[i].seconds);
      EXPECT_EQ(split[i].strength, whole[i].strength);
    }
  }
}

}  // namespace
