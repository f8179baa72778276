#include "level/wav/WavFileHeader.h"

namespace Pelk::Vexlo {

WavFileHeader::WavFileHeader(std::int32_t sampleRateInHz, std::int32_t channels, std::int32_t bitsPerSample)
    : mNumChannel(static_cast<std::int16_t>(channels)),
      mSampleRate(sampleRateInHz),
      mBitsPerSample(static_cast<std::int16_t>(bitsPerSample)) {
  // 32-bit products that wrap rather than overflow, then divided: rate × channels × bits / 8.
  const auto rateProduct = static_cast<std::uint32_t>(sampleRateInHz) * static_cast<std::uint32_t>(mNumChannel) *
                           static_cast<std::uint32_t>(mBitsPerSample);
  mByteRate = static_cast<std::int32_t>(rateProduct) / 8;
  mBlockAlign = static_cast<std::int16_t>(mNumChannel * mBitsPerSample / 8);
}

}  // namespace Pelk::Vexlo
