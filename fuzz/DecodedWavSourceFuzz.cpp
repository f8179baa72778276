// Any decoder's output in any slicing, read by the analysis in any block sizes: DecodedWavSource must
// hand out the canonical header and then exactly the samples, in order, as 16-bit little-endian.
// Byte 0 sets how many frames the decoder gives per call, byte 1 seeds the reader's block sizes;
// the rest are the samples.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "Require.h"
#include "level/wav/DecodedWavSource.h"
#include "level/wav/SongDecoder.h"

using Pelk::Vexlo::SongDecoder;
using VexloFuzz::Require;

namespace {

class ScriptedDecoder : public SongDecoder {
 public:
  ScriptedDecoder(std::span<const std::uint8_t> bytes, std::size_t framesPerCall)
      : bytes(bytes), framesPerCall(framesPerCall) {}

  std::size_t Read(std::span<std::int16_t> samples) override {
    const std::size_t frameBytes = 2 * channel_count;
    const std::size_t left = (bytes.size() - at) / frameBytes;
    const std::size_t frames = std::min({left, framesPerCall, samples.size() / channel_count});
    for (std::size_t i = 0; i < frames * channel_count; ++i, at += 2)
      samples[i] = static_cast<std::int16_t>(bytes[at] | bytes[at + 1] << 8);
    return frames;
  }

 private:
  std::span<const std::uint8_t> bytes;
  std::size_t framesPerCall;
  std::size_t at = 0;
};

// The header the analysis reads: "RIFF", 0, "WAVE", a 16-byte "fmt " of PCM, 2 channels, 44,100 Hz,
// 176,400 bytes a second, 4 bytes a frame, 16 bits, then "data" and 0.
const std::vector<std::uint8_t> canonical_header = {
    'R', 'I', 'F',  'F',  0, 0, 0,    0,    'W',  'A', 'V', 'E', 'f', 'm', 't', ' ', 16,  0,   0, 0, 1, 0,
    2,   0,   0x44, 0xAC, 0, 0, 0x10, 0xB1, 0x02, 0,   4,   0,   16,  0,   'd', 'a', 't', 'a', 0, 0, 0, 0};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::span<const std::uint8_t> samples(data + 2, size - 2);
  const std::size_t framesPerCall = 1 + data[0] * 37u;
  std::uint32_t seed = data[1] | 0x100u;
  Pelk::Vexlo::DecodedWavSource source(std::make_unique<ScriptedDecoder>(samples, framesPerCall));

  std::vector<std::uint8_t> read;
  for (bool ended = false; !ended;) {
    seed = seed * 1103515245u + 12345u;
    const std::size_t count = (seed >> 8) % 9000;
    const std::span<const std::uint8_t> block = source.Next(count);
    Require(block.size() <= count, "no more than asked");
    read.insert(read.end(), block.begin(), block.end());
    ended = block.size() < count;
  }
  Require(source.Next(1000).empty(), "the end stays the end");
  Require(!source.Failed(), "a decoded song never fails as a file read");

  const std::size_t whole = samples.size() / 4 * 4;
  Require(read.size() == canonical_header.size() + whole, "the header, then every whole frame");
  Require(std::equal(canonical_header.begin(), canonical_header.end(), read.begin()), "the canonical header");
  Require(std::equal(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(whole),
                     read.begin() + static_cast<std::ptrdiff_t>(canonical_header.size())),
          "the samples as they came, little-endian");
  return 0;
}
