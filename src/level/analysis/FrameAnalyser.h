#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "level/analysis/FFT.h"
#include "level/analysis/LevelFrame.h"

namespace Pelk::Vexlo {

// The level builder's work on one block of audio, with every buffer allocated once per build:
// resampling to the FFT length, the peak level, and on demand the spectrum.
class FrameAnalyser {
 public:
  // `samplesPerBlock` 16-bit samples per block, resampled to `fftLength` values.
  FrameAnalyser(std::size_t samplesPerBlock, int fftLength);

  // Decodes the samples that resampling picks from one block of 16-bit little-endian audio
  // (channels interleaved, taken as one sequence) and returns their peak level in dB.
  double PeakLevel(std::span<const std::uint8_t> block);

  // The spectrum of the samples last decoded, as the frame with the given index.
  const LevelFrame& Spectrum(int index);

  // Amplitude per bin of a transform: 2 × |bin| / count, bins 0 and count / 2 set to 0.
  static void FillAmptitudes(const double* reals, const double* images, std::span<double> into);

 private:
  std::vector<int> samplePositions;
  std::vector<std::int16_t> resampled;
  FFT transform;
  std::vector<double> reals;
  std::vector<double> images;
  std::vector<double> amptitudes;
  LevelFrame frame;
};

}  // namespace Pelk::Vexlo
