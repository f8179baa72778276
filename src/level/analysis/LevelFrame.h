#pragma once

#include <span>
#include <vector>

namespace Pelk::Vexlo {

// The amplitude spectrum of one analysis frame and the figures the beat test reads from it.
class LevelFrame {
 public:
  int index = 0;

  LevelFrame() = default;

  // Keeps a copy of the spectrum and finds its strongest bin (the first on a tie) and its mean.
  void setData(std::span<const double> amptitudes);

  double getMaxAmptitude() const { return amptitudes[maxAmptidudeIndex]; }
  double getMaxDB() const { return getDB(amptitudes[maxAmptidudeIndex]); }
  double getAvarageDB() const { return getDB(avarageAmptitude); }
  double getMaxAmptitudeHZ(int sampleHZ) const;
  // End time of the frame when frames are frameTime seconds long.
  float getTimeFromStart(float frameTime) const;

  // 20 × max(0, log10(amptitude)): never negative; NaN stays NaN.
  static double getDB(double amptitude);
  // The peak frequency figure, as the beat test defines it (it divides by the FFT length twice).
  static double computeHz(int index, int sampleHZ, int fftSampleCount);
  static double computeMaxHz(int sampleHZ, int fftSampleCount);

 private:
  int maxAmptidudeIndex = 0;
  double avarageAmptitude = 0.0;
  std::vector<double> amptitudes;
};

}  // namespace Pelk::Vexlo
