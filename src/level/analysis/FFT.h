#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace Pelk::Vexlo {

// The iterative, in-place radix-2 decimation-in-time Cooley–Tukey transform: forward, unnormalised,
// in double precision. Results agree to the last bit with the textbook loop (stages, then
// sub-transforms, twiddles by recurrence): the analysis relies on it to break ties between
// mirrored bins the same way everywhere.
class FFT {
 public:
  // Transforms `n` values in place and returns 0. `n` must be a power of two (std::invalid_argument).
  static int fft(double* real, double* imag, int n);

  // A transform of one length, its twiddle factors and bit-reversal swaps worked out once:
  // Transform gives the same bits as fft() on that length.
  explicit FFT(int n);
  void Transform(double* real, double* imag) const;
  // Transform of real samples: the same bits as copying them into `real`, zeroing `imag` and
  // calling Transform, with the bit-reversal sort folded into the copy.
  void TransformReal(std::span<const std::int16_t> samples, double* real, double* imag) const;
  int Length() const { return n; }

 private:
  int n;
  int stages;
  std::vector<int> swaps;           // pairs (i, j) of the bit-reversal sort, in the order it swaps them
  std::vector<int> sortedFrom;      // which index the bit-reversal sort brings to each place
  std::vector<double> twiddleReal;  // per stage, le2 factors one after another
  std::vector<double> twiddleImag;
};

}  // namespace Pelk::Vexlo
