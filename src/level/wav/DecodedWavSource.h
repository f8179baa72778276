#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "level/wav/SongDecoder.h"
#include "level/wav/WavSource.h"

namespace Pelk::Vexlo {

// A canonical WAV made while it is read: the 44-byte header of the decoder's format, then its
// samples as 16-bit little-endian bytes, decoded block by block, so memory stays the same whatever
// the song's length and nothing goes to the disk. The header's two sizes are 0, unknown until the
// song has ended; the analysis reads neither. Decoder failures reach the reader.
class DecodedWavSource : public WavSource {
 public:
  explicit DecodedWavSource(std::unique_ptr<SongDecoder> decoder);

  std::span<const std::uint8_t> Next(std::size_t count) override;
  bool Failed() const override { return false; }

 private:
  // Copies up to `count` bytes of what is pending into `into`; how many.
  std::size_t Take(std::uint8_t* into, std::size_t count);
  // The decoded samples' bytes from `firstByte` on, little-endian, into `into`.
  void PutSamples(std::size_t firstByte, std::size_t count, std::uint8_t* into) const;

  std::unique_ptr<SongDecoder> decoder;
  bool headerGiven = false;
  std::vector<std::int16_t> samples;
  std::vector<std::uint8_t> pending;
  std::size_t pendingStart = 0;
  std::vector<std::uint8_t> block;
};

}  // namespace Pelk::Vexlo
