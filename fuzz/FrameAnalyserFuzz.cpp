// The level builder's optimised per-frame path against the plain one: decoding only the resampled
// samples, the peak level, the folded real transform, the lane-wide butterflies and the amplitude
// loop must give the same bits as resampling everything, the textbook transform and the formula.
//
// Input: byte 0 picks the transform length (2^(b % 11)), bytes 1-2 the samples per block
// (1 + little-endian value); the rest is the block (16-bit little-endian, zero-padded), then read
// again as doubles for the general transform.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "Require.h"
#include "TextbookFft.h"
#include "level/analysis/FFT.h"
#include "level/analysis/FrameAnalyser.h"
#include "level/analysis/LevelBuilder.h"
#include "level/analysis/LevelFrame.h"

using Pelk::Vexlo::FFT;
using Pelk::Vexlo::LevelBuilder;
using VexloFuzz::Require;

namespace {

constexpr std::size_t settings_size = 3;

bool SameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// NaN payloads may differ between lane-wide and scalar code; any NaN matches any NaN.
bool SameValue(double a, double b) { return SameBits(a, b) || (std::isnan(a) && std::isnan(b)); }

std::vector<double> PlainAmptitudes(const std::vector<double>& real, const std::vector<double>& imag) {
  const std::size_t n = real.size();
  std::vector<double> amptitudes(n);
  for (std::size_t k = 1; k < n; ++k)
    amptitudes[k] = 2.0 * std::sqrt(real[k] * real[k] + imag[k] * imag[k]) / static_cast<double>(n);
  amptitudes[0] = 0.0;
  amptitudes[n / 2] = 0.0;
  return amptitudes;
}

void CheckFrame(int fftLength, std::size_t samplesPerBlock, std::span<const std::uint8_t> block) {
  std::vector<std::int16_t> all(samplesPerBlock);
  for (std::size_t i = 0; i < samplesPerBlock; ++i) {
    all[i] = static_cast<std::int16_t>(static_cast<std::uint16_t>(block[2 * i] | block[2 * i + 1] << 8));
  }
  const std::vector<std::int16_t> resampled = LevelBuilder::Sample(all, fftLength);

  Pelk::Vexlo::FrameAnalyser analyser(samplesPerBlock, fftLength);
  const double peak = analyser.PeakLevel(block);
  Require(SameBits(peak, LevelBuilder::ComputeMaxFrameDB(resampled, fftLength)), "peak level of the resampled block");

  std::vector<double> real(resampled.begin(), resampled.end());
  std::vector<double> imag(real.size(), 0.0);
  VexloTest::TextbookFft(real, imag);
  std::vector<double> fastReal(real.size());
  std::vector<double> fastImag(real.size(), 1.0);
  FFT(fftLength).TransformReal(resampled, fastReal.data(), fastImag.data());
  for (std::size_t k = 0; k < real.size(); ++k) {
    Require(SameBits(fastReal[k], real[k]) && SameBits(fastImag[k], imag[k]), "real transform equals the textbook");
  }

  const std::vector<double> amptitudes = PlainAmptitudes(real, imag);
  const std::vector<double> fastAmptitudes = LevelBuilder::ComputeAmptitudes(real.data(), imag.data(), fftLength);
  for (std::size_t k = 0; k < amptitudes.size(); ++k) {
    Require(SameBits(fastAmptitudes[k], amptitudes[k]), "amplitudes equal the formula");
  }

  Pelk::Vexlo::LevelFrame expected;
  expected.setData(amptitudes);
  const Pelk::Vexlo::LevelFrame& frame = analyser.Spectrum(7);
  Require(frame.index == 7, "the frame carries its index");
  Require(SameBits(frame.getMaxAmptitude(), expected.getMaxAmptitude()) &&
              SameBits(frame.getAvarageDB(), expected.getAvarageDB()) &&
              SameBits(frame.getMaxAmptitudeHZ(44100), expected.getMaxAmptitudeHZ(44100)),
          "spectrum figures equal the plain path's");
}

void CheckGeneralTransform(int fftLength, std::span<const std::uint8_t> bytes) {
  const auto n = static_cast<std::size_t>(fftLength);
  std::vector<double> real(n, 0.0);
  std::vector<double> imag(n, 0.0);
  const std::size_t count = std::min(bytes.size() / sizeof(double), 2 * n);
  for (std::size_t i = 0; i < count; ++i) {
    double value;
    std::memcpy(&value, bytes.data() + i * sizeof(double), sizeof value);
    (i < n ? real[i] : imag[i - n]) = value;
  }
  std::vector<double> fastReal = real;
  std::vector<double> fastImag = imag;
  VexloTest::TextbookFft(real, imag);
  FFT(fftLength).Transform(fastReal.data(), fastImag.data());
  for (std::size_t k = 0; k < n; ++k) {
    Require(SameValue(fastReal[k], real[k]) && SameValue(fastImag[k], imag[k]),
            "general transform equals the textbook");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < settings_size) return 0;
  const int fftLength = 1 << (data[0] % 11);
  const std::size_t samplesPerBlock = 1 + (std::size_t{data[1]} | std::size_t{data[2]} << 8);
  CheckGeneralTransform(fftLength, std::span<const std::uint8_t>(data + settings_size, size - settings_size));
  std::vector<std::uint8_t> block(data + settings_size, data + size);
  block.resize(2 * samplesPerBlock, 0);
  CheckFrame(fftLength, samplesPerBlock, block);
  return 0;
}
