#include "level/FFT.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace Pelk::Vexlo {

int FFT::fft(double* real, double* imag, int n) {
  FFT(n).Transform(real, imag);
  return 0;
}

FFT::FFT(int length) : n(length) {
  if (n < 1 || (n & (n - 1)) != 0) throw std::invalid_argument("FFT length must be a power of two");

  // Bit-reversal sorting, recorded as the swaps it makes.
  const int half = n / 2;
  int j = half;
  for (int i = 1; i <= n - 2; ++i) {
    if (i < j) {
      swaps.push_back(i);
      swaps.push_back(j);
    }
    int k = half;
    while (k <= j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }

  // Twiddle factors by the same recurrence as the textbook loop, so the same bits.
  stages = static_cast<int>(std::log(static_cast<double>(n)) / std::log(2.0));
  twiddleReal.reserve(n);
  twiddleImag.reserve(n);
  for (int stage = 1; stage <= stages; ++stage) {
    const int le2 = (1 << stage) / 2;
    double ur = 1.0;
    double ui = 0.0;
    const double sr = std::cos(std::numbers::pi / le2);
    const double si = -std::sin(std::numbers::pi / le2);
    for (int q = 1; q <= le2; ++q) {
      twiddleReal.push_back(ur);
      twiddleImag.push_back(ui);
      const double t = ur;
      ur = t * sr - ui * si;
      ui = t * si + ui * sr;
    }
  }
}

void FFT::Transform(double* real, double* imag) const {
  for (std::size_t s = 0; s < swaps.size(); s += 2) {
    const int i = swaps[s];
    const int j = swaps[s + 1];
    std::swap(real[i], real[j]);
    std::swap(imag[i], imag[j]);
  }

  // Every butterfly of a stage touches its own pair of entries, so running the blocks of a stage
  // outermost (instead of the sub-transforms) changes no result and lets the inner loop run over
  // neighbouring entries.
  const double* stageReal = twiddleReal.data();
  const double* stageImag = twiddleImag.data();
  for (int stage = 1; stage <= stages; ++stage) {
    const int le = 1 << stage;
    const int le2 = le / 2;
    for (int block = 0; block < n; block += le) {
      double* __restrict lowReal = real + block;
      double* __restrict lowImag = imag + block;
      double* __restrict highReal = real + block + le2;
      double* __restrict highImag = imag + block + le2;
      for (int q = 0; q < le2; ++q) {
        const double ur = stageReal[q];
        const double ui = stageImag[q];
        const double tr = highReal[q] * ur - highImag[q] * ui;
        const double ti = highReal[q] * ui + highImag[q] * ur;
        highReal[q] = lowReal[q] - tr;
        highImag[q] = lowImag[q] - ti;
        lowReal[q] = lowReal[q] + tr;
        lowImag[q] = lowImag[q] + ti;
      }
    }
    stageReal += le2;
    stageImag += le2;
  }
}

}  // namespace Pelk::Vexlo
