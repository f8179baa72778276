/*
 * Builds WAV files for the tests: WavHeader lays out the 44 header bytes in memory, WriteWav
 * appends samples and extra bytes, and WriteBytes puts the result on disk. The block makers return
 * 1/8 s of sound, sized by the format's ByteRate, and Join strings such blocks into a song. The
 * header takes the format's numbers without a check, which lets a test write broken files.
 */
#include "WavFixture.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <stdexcept>

namespace VexloTest {
namespace {

// Lowest byte first, whatever the host's own order: 0x0102 in two bytes becomes 02 01. The value
// is unsigned, so callers cast a negative number, which keeps its two's complement bits.
void Put(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

void PutText(std::vector<std::uint8_t>& out, const char* text) { out.insert(out.end(), text, text + 4); }

}  // namespace

std::int32_t WavFormat::ByteRate() const { return byteRate ? *byteRate : sampleRate * channels * bitsPerSample / 8; }

std::vector<std::uint8_t> WavHeader(const WavFormat& format, std::uint32_t dataBytes) {
  std::vector<std::uint8_t> header;
  PutText(header, "RIFF");
  // The size counts what follows this field: the 44 header bytes less the first 8 are 36.
  Put(header, 36 + dataBytes, 4);
  PutText(header, "WAVE");
  PutText(header, "fmt ");
  Put(header, 16, 4);
  Put(header, 1, 2);
  Put(header, static_cast<std::uint32_t>(format.channels), 2);
  Put(header, static_cast<std::uint32_t>(format.sampleRate), 4);
  Put(header, static_cast<std::uint32_t>(format.ByteRate()), 4);
  Put(header, static_cast<std::uint32_t>(format.channels * format.bitsPerSample / 8), 2);
  Put(header, static_cast<std::uint32_t>(format.bitsPerSample), 2);
  PutText(header, "data");
  Put(header, dataBytes, 4);
  return header;
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteWav(const std::string& path, const WavFormat& format, const std::vector<std::int16_t>& samples,
              const std::vector<std::uint8_t>& extra) {
  // The size covers the samples alone, so the extra bytes lie behind the data chunk.
  std::vector<std::uint8_t> bytes = WavHeader(format, static_cast<std::uint32_t>(samples.size() * 2));
  for (std::int16_t sample : samples) Put(bytes, static_cast<std::uint16_t>(sample), 2);
  bytes.insert(bytes.end(), extra.begin(), extra.end());
  WriteBytes(path, bytes);
}

std::vector<std::int16_t> ToneBlock(const WavFormat& format, double amplitude, int cycles) {
  const int count = format.SamplesPerBlock();
  std::vector<std::int16_t> block(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The leading 2.0 makes the whole product a double, so the division by count keeps its
    // fraction. In the default format a block is 1000 samples and 50 cycles give a period of 20,
    // with the first peak at i = 5.
    const double phase = 2.0 * std::numbers::pi * cycles * i / count;
    block[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::lround(amplitude * std::sin(phase)));
  }
  return block;
}

std::vector<std::int16_t> SquareBlock(const WavFormat& format, std::int16_t amplitude, int cycles) {
  const int count = format.SamplesPerBlock();
  std::vector<std::int16_t> block(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // Integer division numbers the half periods: with 1000 samples and 50 cycles this is i / 10,
    // so samples 0 to 9 are high and 10 to 19 low.
    const bool high = (2 * cycles * i / count) % 2 == 0;
    block[static_cast<std::size_t>(i)] = high ? amplitude : static_cast<std::int16_t>(-amplitude);
  }
  return block;
}

std::vector<std::int16_t> SilentBlock(const WavFormat& format) {
  return std::vector<std::int16_t>(static_cast<std::size_t>(format.SamplesPerBlock()), 0);
}

std::string WriteSongWithBeats(const std::string& path) {
  const WavFormat format;
  std::vector<std::vector<std::int16_t>> blocks(40, SilentBlock(format));
  for (std::size_t block = 0; block < blocks.size(); block += 5) {
    // Blocks 0, 5 and so on up to 35 get amplitudes 400, 600 and so on up to 1800.
    blocks[block] = ToneBlock(format, 400.0 + 40.0 * static_cast<double>(block));
  }
  WriteWav(path, format, Join(blocks));
  return path;
}

std::vector<std::int16_t> Join(const std::vector<std::vector<std::int16_t>>& blocks) {
  std::vector<std::int16_t> joined;
  for (const auto& block : blocks) joined.insert(joined.end(), block.begin(), block.end());
  return joined;
}

std::vector<std::string> WithoutHeaderSizes(std::vector<std::string> log) {
  std::erase_if(log, [](const std::string& line) {
    return line.starts_with("WavFileReader / Read file chunkSize:") ||
           line.starts_with("WavFileReader / Read data chunkSize:");
  });
  return log;
}

}  // namespace VexloTest
