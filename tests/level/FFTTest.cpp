/*
 * Checks the FFT against a plain reference implementation, against its own variant for real input
 * and against signals whose spectrum is known. The first two comparisons ask for identical bits,
 * so even a harmless-looking reordering of the arithmetic makes them fail. The known signals use
 * tolerances and pin down the scale and the sign. Both the static call and a transform object
 * built for one length are used, and they work in place on the arrays passed in.
 */
#include "level/analysis/FFT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <random>
#include <stdexcept>
#include <vector>

#include "TextbookFft.h"

namespace {

using Pelk::Vexlo::FFT;
using VexloTest::TextbookFft;

// Compares bytes, so 0.0 and -0.0 differ. The sizes are compared first, which keeps memcmp within
// both buffers.
bool SameBits(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

TEST(FFT, AgreesBitForBitWithTheTextbookLoop) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> sample(-32768, 32767);
  for (int n = 1; n <= 2048; n *= 2) {
    SCOPED_TRACE(n);
    for (int trial = 0; trial < 5; ++trial) {
      std::vector<double> real(n), imag(n, 0.0);
      for (double& value : real) value = sample(random);
      // The first four trials have a zero imaginary part; the fifth fills it too, so the general
      // complex case is covered at each length.
      if (trial == 4) {
        for (double& value : imag) value = sample(random) * 0.001;
      }
      std::vector<double> expectedReal = real, expectedImag = imag;
      TextbookFft(expectedReal, expectedImag);
      EXPECT_EQ(FFT::fft(real.data(), imag.data(), n), 0);
      EXPECT_TRUE(SameBits(real, expectedReal));
      EXPECT_TRUE(SameBits(imag, expectedImag));
    }
  }
}

TEST(FFT, RealTransformMatchesCopyingSamplesIntoTheGeneralOne) {
  std::mt19937 random(11);
  std::uniform_int_distribution<int> sample(-32768, 32767);
  const FFT transform(512);
  std::vector<std::int16_t> samples(512);
  for (auto& value : samples) value = static_cast<std::int16_t>(sample(random));
  std::vector<double> real(samples.begin(), samples.end()), imag(512, 0.0);
  transform.Transform(real.data(), imag.data());
  // The 7.0 in the imaginary output is a leftover on purpose: TransformReal has to overwrite it,
  // whereas Transform reads its imaginary array as input.
  std::vector<double> fastReal(512), fastImag(512, 7.0);
  transform.TransformReal(samples, fastReal.data(), fastImag.data());
  EXPECT_TRUE(SameBits(fastReal, real));
  EXPECT_TRUE(SameBits(fastImag, imag));
}

TEST(FFT, TransformsKnownSignals) {
  const int n = 512;
  // An impulse gives a flat spectrum.
  std::vector<double> real(n, 0.0), imag(n, 0.0);
  real[0] = 1.0;
  FFT::fft(real.data(), imag.data(), n);
  for (int k = 0; k < n; ++k) {
    EXPECT_NEAR(real[k], 1.0, 1e-12);
    EXPECT_NEAR(imag[k], 0.0, 1e-12);
  }
  // A cosine of 10 cycles lands in bins 10 and 502 with n/2 each; the forward sign puts a sine's
  // positive-frequency energy at -i.
  for (int i = 0; i < n; ++i) {
    real[i] = std::cos(2.0 * std::numbers::pi * 10 * i / n) + std::sin(2.0 * std::numbers::pi * 3 * i / n);
    imag[i] = 0.0;
  }
  FFT::fft(real.data(), imag.data(), n);
  EXPECT_NEAR(real[10], n / 2.0, 1e-9);
  EXPECT_NEAR(real[502], n / 2.0, 1e-9);
  // The sine of 3 cycles gives -256 in bin 3 and +256 in its mirror bin 512 - 3 = 509. With the
  // opposite sign convention the two would swap.
  EXPECT_NEAR(imag[3], -n / 2.0, 1e-9);
  EXPECT_NEAR(imag[509], n / 2.0, 1e-9);
  EXPECT_NEAR(std::hypot(real[11], imag[11]), 0.0, 1e-9);
}

// Zero and a negative length are refused along with the other lengths, already when the object is
// constructed.
TEST(FFT, RejectsLengthsThatAreNotPowersOfTwo) {
  for (int n : {0, -4, 3, 6, 500}) {
    SCOPED_TRACE(n);
    EXPECT_THROW(FFT{n}, std::invalid_argument);
  }
}

}  // namespace
