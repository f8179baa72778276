/*
 * Reduces a block of 16-bit audio to a few picked samples, their peak level and, on request, their
 * spectrum. PeakLevel must run first, since Spectrum transforms the samples it left in the shared
 * buffer. The buffers are reused between calls, so one analyser serves one thread at a time.
 */
#include "level/analysis/FrameAnalyser.h"

#include "level/analysis/LevelBuilder.h"
#include "level/analysis/Simd.h"

namespace Pelk::Vexlo {

FrameAnalyser::FrameAnalyser(std::size_t samplesPerBlock, int fftLength)
    : samplePositions(LevelBuilder::SamplePositions(samplesPerBlock, LevelBuilder::computeMinAndNearest(fftLength))),
      resampled(static_cast<std::size_t>(fftLength)),
      transform(fftLength),
      reals(static_cast<std::size_t>(fftLength)),
      images(static_cast<std::size_t>(fftLength)),
      amptitudes(static_cast<std::size_t>(fftLength)) {}

double FrameAnalyser::PeakLevel(std::span<const std::uint8_t> block) {
  // Only the samples that resampling reads are decoded; entries it never reaches stay 0.
  for (std::size_t j = 0; j < samplePositions.size(); ++j) {
    const std::size_t at = 2 * static_cast<std::size_t>(samplePositions[j]);
    // Low byte first; the pass through 16 unsigned bits restores the sign, so bytes 0x00 0x80 give
    // -32768.
    resampled[j] = static_cast<std::int16_t>(static_cast<std::uint16_t>(block[at] | block[at + 1] << 8));
  }
  return LevelBuilder::ComputeMaxFrameDB(resampled, static_cast<int>(resampled.size()));
}

// The returned frame is a member that the next call overwrites.
const LevelFrame& FrameAnalyser::Spectrum(int index) {
  transform.TransformReal(resampled, reals.data(), images.data());
  FillAmptitudes(reals.data(), images.data(), amptitudes);
  frame.index = index;
  frame.setData(amptitudes);
  return frame;
}

VEXLO_WIDEST_SIMD
void FrameAnalyser::FillAmptitudes(const double* reals, const double* images, std::span<double> into) {
  if (into.empty()) return;
  const auto count = static_cast<double>(into.size());
  into[0] = 0.0;
  for (std::size_t k = 1; k < into.size(); ++k) into[k] = 2.0 * LevelBuilder::Length(reals[k], images[k]) / count;
  into[into.size() / 2] = 0.0;
}

}  // namespace Pelk::Vexlo
