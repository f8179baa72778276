/*
 * Reduces one frame's spectrum to its strongest bin and its mean, which setData stores beside a
 * copy of the values. The decibel and frequency getters work from these stored results without
 * another scan, so setData has to run first, with at least one value.
 */
#include "level/analysis/LevelFrame.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Pelk::Vexlo {

void LevelFrame::setData(std::span<const double> values) {
  amptitudes.assign(values.begin(), values.end());
  avarageAmptitude = 0.0;
  maxAmptidudeIndex = 0;
  for (std::size_t i = 0; i < amptitudes.size(); ++i) {
    if (amptitudes[maxAmptidudeIndex] < amptitudes[i]) maxAmptidudeIndex = static_cast<int>(i);
    avarageAmptitude += amptitudes[i];
  }
  avarageAmptitude /= static_cast<double>(amptitudes.size());
}

double LevelFrame::getMaxAmptitudeHZ(int sampleHZ) const {
  return computeHz(maxAmptidudeIndex, sampleHZ, static_cast<int>(amptitudes.size()));
}

float LevelFrame::getTimeFromStart(float frameTime) const { return static_cast<float>(index + 1) * frameTime; }

double LevelFrame::getDB(double amptitude) {
  const double decades = std::log10(amptitude);
  // std::max(0.0, NaN) would give 0.0, hence the separate test. An amplitude of 1000 gives 60;
  // 0.5, and also 0 with its logarithm of minus infinity, give 0.
  return 20.0 * (std::isnan(decades) ? decades : std::max(0.0, decades));
}

double LevelFrame::computeMaxHz(int sampleHZ, int fftSampleCount) {
  // A 32-bit product that wraps, as the figure has always been computed, without undefined behaviour.
  const auto product = static_cast<std::uint32_t>(sampleHZ / fftSampleCount) * static_cast<std::uint32_t>(sampleHZ / 2);
  return static_cast<double>(static_cast<std::int32_t>(product));
}

double LevelFrame::computeHz(int index, int sampleHZ, int fftSampleCount) {
  // Integer division drops the fraction: 44100 / 1024 is 43, so index 100 gives 100 / 1024 * 43,
  // about 4.2.
  const float binWidth = static_cast<float>(sampleHZ / fftSampleCount);
  const float figure = static_cast<float>(index) / static_cast<float>(fftSampleCount) * binWidth;
  return std::min(computeMaxHz(sampleHZ, fftSampleCount), static_cast<double>(figure));
}

}  // namespace Pelk::Vexlo
