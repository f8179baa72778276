/*
 * Reads a converted WAV back and measures how well two songs line up, so that tests can judge a
 * conversion by its samples. The reader checks the 44-byte header field by field before it copies
 * the data; the correlation reduces both songs to mono and slides one over the other.
 */
#include "ConvertedWav.h"

#include <cmath>
#include <cstring>

#include "SongFixture.h"

namespace VexloTest {
namespace {

// Little-endian, so it reads from the last byte down: 44 AC 00 00 gives 0x0000AC44 = 44100.
std::uint32_t Field(const std::vector<std::uint8_t>& bytes, std::size_t at, int count) {
  std::uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<std::size_t>(i)];
  return value;
}

std::vector<double> Mono(const std::vector<std::int16_t>& stereo) {
  std::vector<double> mono(stereo.size() / 2);
  for (std::size_t i = 0; i < mono.size(); ++i) mono[i] = double(stereo[2 * i]) + double(stereo[2 * i + 1]);
  return mono;
}

}  // namespace

ConvertedWav ReadConvertedWav(const std::string& path) {
  const std::vector<std::uint8_t> bytes = ReadFileBytes(path);
  ConvertedWav wav;
  // All header offsets read below lie under 44, so a shorter file must leave here, with valid
  // false and no samples.
  if (bytes.size() < 44) return wav;
  const std::uint32_t data = static_cast<std::uint32_t>(bytes.size() - 44);
  wav.valid = std::memcmp(bytes.data(), "RIFF", 4) == 0 && Field(bytes, 4, 4) == 36 + data &&
              std::memcmp(bytes.data() + 8, "WAVEfmt ", 8) == 0 && Field(bytes, 16, 4) == 16 &&
              Field(bytes, 20, 2) == 1 && Field(bytes, 22, 2) == 2 && Field(bytes, 24, 4) == 44100 &&
              Field(bytes, 28, 4) == 176400 && Field(bytes, 32, 2) == 4 && Field(bytes, 34, 2) == 16 &&
              std::memcmp(bytes.data() + 36, "data", 4) == 0 && Field(bytes, 40, 4) == data && data % 4 == 0;
  wav.samples.resize(data / 2);
  // Samples are copied even when the header is wrong. The rounding drops an odd last byte: 5 bytes
  // give 2 samples.
  std::memcpy(wav.samples.data(), bytes.data() + 44, data / 2 * 2);
  return wav;
}

double BestCorrelation(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b, int maxLag, int& lag) {
  const std::vector<double> x = Mono(a);
  const std::vector<double> y = Mono(b);
  // The first song needs at least 44,100 frames; 88,200 give the window 22050 to 66149.
  const long start = static_cast<long>(x.size() / 2) - 22050;
  double best = -1;
  lag = 0;
  for (int shift = -maxLag; shift <= maxLag; ++shift) {
    double xy = 0, xx = 0, yy = 0;
    for (long i = start; i < start + 44100; ++i) {
      const long j = i + shift;
      const double u = x[static_cast<std::size_t>(i)];
      // Shifts past either end of the second song count as silence.
      const double v = j >= 0 && j < static_cast<long>(y.size()) ? y[static_cast<std::size_t>(j)] : 0.0;
      xy += u * v;
      xx += u * u;
      yy += v * v;
    }
    const double correlation = xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0.0;
    if (correlation > best) {
      best = correlation;
      lag = shift;
    }
  }
  return best;
}

}  // namespace VexloTest
