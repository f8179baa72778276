#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace VexloTest {

// The numbers of a WAV header as a test wants them, valid or not.
struct WavFormat {
  std::int32_t sampleRate = 8000;
  std::int16_t channels = 1;
  std::int16_t bitsPerSample = 16;
  // The byte rate as written; by default the one the format implies.
  std::optional<std::int32_t> byteRate = std::nullopt;

  std::int32_t ByteRate() const;
  // Samples (of all channels) in one 1/8 s block of the analysis.
  int SamplesPerBlock() const { return ByteRate() / 8 / 2; }
};

// The canonical 44-byte header for `format` and a data chunk of `dataBytes`.
std::vector<std::uint8_t> WavHeader(const WavFormat& format, std::uint32_t dataBytes);

// Writes header and 16-bit little-endian samples; `extra` bytes follow the samples.
void WriteWav(const std::string& path, const WavFormat& format, const std::vector<std::int16_t>& samples,
              const std::vector<std::uint8_t>& extra = {});
void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes);
std::vector<std::uint8_t> ReadBytes(const std::string& path);

// One analysis block of a sine of `amplitude` whose cycles fit the 512 analysed samples
// `cycles` times, so its spectrum peaks in bin `cycles`.
std::vector<std::int16_t> ToneBlock(const WavFormat& format, double amplitude, int cycles = 50);
// One analysis block of a square wave of +-amplitude with the same period rule.
std::vector<std::int16_t> SquareBlock(const WavFormat& format, std::int16_t amplitude, int cycles = 50);
std::vector<std::int16_t> SilentBlock(const WavFormat& format);

// A WAV reader's log without its lines of the two chunk sizes: a streamed WAV does not know them
// (they are 0), the same samples in a file do.
std::vector<std::string> WithoutHeaderSizes(std::vector<std::string> log);

// Concatenates blocks.
std::vector<std::int16_t> Join(const std::vector<std::vector<std::int16_t>>& blocks);

// Writes five seconds in the default format (40 blocks) with a tone in every fifth block, each louder
// than the last: a song whose level has beats (40 slots; 32 for a strategy, whole seconds). Returns
// the path.
std::string WriteSongWithBeats(const std::string& path);

}  // namespace VexloTest
