#include "level/analysis/FFT.h"

#include "level/analysis/Simd.h"

#include <cmath>
#include <cstring>
#include <numbers>
#include <stdexcept>

namespace Pelk::Vexlo {
namespace {

// Four doubles side by side; each lane gets exactly the operations of one butterfly.
constexpr int lane_count = 4;
using Lanes = double __attribute__((vector_size(lane_count * sizeof(double))));

// Lanes go by reference only: passing them by value would depend on the processor's vector ABI.
[[gnu::always_inline]] inline void Load(Lanes& lanes, const double* at) { std::memcpy(&lanes, at, sizeof lanes); }
[[gnu::always_inline]] inline void Store(double* at, const Lanes& lanes) { std::memcpy(at, &lanes, sizeof lanes); }

// Every butterfly of a stage touches its own pair of entries, so running the blocks of a stage
// outermost (instead of the sub-transforms) changes no result and lets the inner loop run over
// neighbouring entries, a lane width at a time.
template <typename Value>
[[gnu::always_inline]] inline void Butterfly(Value& lowReal, Value& lowImag, Value& highReal, Value& highImag,
                                             const Value& ur, const Value& ui) {
  const Value tr = highReal * ur - highImag * ui;
  const Value ti = highReal * ui + highImag * ur;
  highReal = lowReal - tr;
  highImag = lowImag - ti;
  lowReal = lowReal + tr;
  lowImag = lowImag + ti;
}

// The first two stages pair entries closer than a lane width: two vectors of eight neighbouring
// entries are split into their low and high halves, run as one lane-wide butterfly, and merged back.
template <int le2>
[[gnu::always_inline]] inline void Split(const Lanes& first, const Lanes& second, Lanes& low, Lanes& high) {
  if constexpr (le2 == 1) {
    low = __builtin_shufflevector(first, second, 0, 2, 4, 6);
    high = __builtin_shufflevector(first, second, 1, 3, 5, 7);
  } else {
    low = __builtin_shufflevector(first, second, 0, 1, 4, 5);
    high = __builtin_shufflevector(first, second, 2, 3, 6, 7);
  }
}

template <int le2>
[[gnu::always_inline]] inline void Merge(const Lanes& low, const Lanes& high, Lanes& first, Lanes& second) {
  if constexpr (le2 == 1) {
    first = __builtin_shufflevector(low, high, 0, 4, 1, 5);
    second = __builtin_shufflevector(low, high, 2, 6, 3, 7);
  } else {
    first = __builtin_shufflevector(low, high, 0, 1, 4, 5);
    second = __builtin_shufflevector(low, high, 2, 3, 6, 7);
  }
}

template <int le2>
[[gnu::always_inline]] inline void NarrowStage(double* real, double* imag, int n, const double* twiddleReal,
                                               const double* twiddleImag) {
  static_assert(le2 == 1 || le2 == 2);
  Lanes ur, ui;
  for (int lane = 0; lane < lane_count; ++lane) {
    ur[lane] = twiddleReal[lane % le2];
    ui[lane] = twiddleImag[lane % le2];
  }
  for (int at = 0; at < n; at += 2 * lane_count) {
    Lanes firstReal, secondReal, firstImag, secondImag, lr, hr, li, hi;
    Load(firstReal, real + at);
    Load(secondReal, real + at + lane_count);
    Load(firstImag, imag + at);
    Load(secondImag, imag + at + lane_count);
    Split<le2>(firstReal, secondReal, lr, hr);
    Split<le2>(firstImag, secondImag, li, hi);
    Butterfly(lr, li, hr, hi, ur, ui);
    Merge<le2>(lr, hr, firstReal, secondReal);
    Merge<le2>(li, hi, firstImag, secondImag);
    Store(real + at, firstReal);
    Store(real + at + lane_count, secondReal);
    Store(imag + at, firstImag);
    Store(imag + at + lane_count, secondImag);
  }
}

[[gnu::always_inline]] inline void ScalarStage(double* real, double* imag, int n, int le2, const double* twiddleReal,
                                               const double* twiddleImag) {
  for (int block = 0; block < n; block += 2 * le2) {
    for (int q = 0; q < le2; ++q) {
      Butterfly(real[block + q], imag[block + q], real[block + le2 + q], imag[block + le2 + q], twiddleReal[q],
                twiddleImag[q]);
    }
  }
}

// Two stages at once, entries kept in registers between them: for each run of lanes at offset q
// in a group of 4·le2 entries, stage one pairs (q, q+le2) and (q+2le2, q+3le2), stage two pairs
// (q, q+2le2) and (q+le2, q+3le2). Each pair still gets exactly its own butterfly.
[[gnu::always_inline]] inline void StagePair(double* real, double* imag, int n, int le2, const double* firstReal,
                                             const double* firstImag, const double* secondReal,
                                             const double* secondImag) {
  for (int group = 0; group < n; group += 4 * le2) {
    for (int q = 0; q < le2; q += lane_count) {
      double* r = real + group + q;
      double* i = imag + group + q;
      Lanes r0, r1, r2, r3, i0, i1, i2, i3, ur, ui;
      Load(r0, r);
      Load(r1, r + le2);
      Load(r2, r + 2 * le2);
      Load(r3, r + 3 * le2);
      Load(i0, i);
      Load(i1, i + le2);
      Load(i2, i + 2 * le2);
      Load(i3, i + 3 * le2);
      Load(ur, firstReal + q);
      Load(ui, firstImag + q);
      Butterfly(r0, i0, r1, i1, ur, ui);
      Butterfly(r2, i2, r3, i3, ur, ui);
      Load(ur, secondReal + q);
      Load(ui, secondImag + q);
      Butterfly(r0, i0, r2, i2, ur, ui);
      Load(ur, secondReal + q + le2);
      Load(ui, secondImag + q + le2);
      Butterfly(r1, i1, r3, i3, ur, ui);
      Store(r, r0);
      Store(r + le2, r1);
      Store(r + 2 * le2, r2);
      Store(r + 3 * le2, r3);
      Store(i, i0);
      Store(i + le2, i1);
      Store(i + 2 * le2, i2);
      Store(i + 3 * le2, i3);
    }
  }
}

[[gnu::always_inline]] inline void WideStage(double* real, double* imag, int n, int le2, const double* twiddleReal,
                                             const double* twiddleImag) {
  for (int block = 0; block < n; block += 2 * le2) {
    for (int q = 0; q < le2; q += lane_count) {
      double* low = real + block + q;
      double* lowIm = imag + block + q;
      Lanes lr, li, hr, hi, ur, ui;
      Load(lr, low);
      Load(li, lowIm);
      Load(hr, low + le2);
      Load(hi, lowIm + le2);
      Load(ur, twiddleReal + q);
      Load(ui, twiddleImag + q);
      Butterfly(lr, li, hr, hi, ur, ui);
      Store(low, lr);
      Store(lowIm, li);
      Store(low + le2, hr);
      Store(lowIm + le2, hi);
    }
  }
}

VEXLO_WIDEST_SIMD
void Butterflies(double* real, double* imag, int n, int stages, const double* twiddleReal, const double* twiddleImag) {
  for (int stage = 1; stage <= stages;) {
    const int le2 = 1 << (stage - 1);
    if (n < 2 * lane_count) {
      ScalarStage(real, imag, n, le2, twiddleReal, twiddleImag);
    } else if (le2 == 1) {
      NarrowStage<1>(real, imag, n, twiddleReal, twiddleImag);
    } else if (le2 == 2) {
      NarrowStage<2>(real, imag, n, twiddleReal, twiddleImag);
    } else if (stage < stages) {
      StagePair(real, imag, n, le2, twiddleReal, twiddleImag, twiddleReal + le2, twiddleImag + le2);
      twiddleReal += 3 * le2;
      twiddleImag += 3 * le2;
      stage += 2;
      continue;
    } else {
      WideStage(real, imag, n, le2, twiddleReal, twiddleImag);
    }
    twiddleReal += le2;
    twiddleImag += le2;
    ++stage;
  }
}

}  // namespace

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

  sortedFrom.resize(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) sortedFrom[i] = i;
  for (std::size_t s = 0; s < swaps.size(); s += 2) std::swap(sortedFrom[swaps[s]], sortedFrom[swaps[s + 1]]);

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
  Butterflies(real, imag, n, stages, twiddleReal.data(), twiddleImag.data());
}

void FFT::TransformReal(std::span<const std::int16_t> samples, double* real, double* imag) const {
  if (samples.size() != static_cast<std::size_t>(n)) throw std::invalid_argument("FFT input length differs");
  for (int i = 0; i < n; ++i) {
    real[i] = samples[static_cast<std::size_t>(sortedFrom[i])];
    imag[i] = 0.0;
  }
  Butterflies(real, imag, n, stages, twiddleReal.data(), twiddleImag.data());
}

}  // namespace Pelk::Vexlo
