#include "level/WavFileHeader.h"

namespace Pelk::Vexlo {

WavFileHeader::WavFileHeader(std::int32_t sampleRateInHz, std::int32_t channels,
                             std::int32_t bitsPerSample)
    : mNumChannel(static_cast<std::int16_t>(channels)),
      mSampleRate(sampleRateInHz),
      mBitsPerSample(static_cast<std::int16_t>(bitsPerSample)) {
  // 64-bit products: no overflow on any 32-bit sample rate; the stored rate wraps to 32 bits.
  const std::int64_t frameBytes = std::int64_t{mNumChannel} * mBitsPerSample / 8;
  mByteRate = static_cast<std::int32_t>(static_cast<std::uint32_t>(sampleRateInHz * frameBytes));
  mBlockAlign = static_cast<std::int16_t>(frameBytes);
}

}  // namespace Pelk::Vexlo
