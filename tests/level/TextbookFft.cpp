/*
 * Computes an unscaled forward Fourier transform in place: the values are first put in
 * bit-reversed order, then combined in m rounds of doubling span. Both vectors need the same
 * power-of-two length.
 */
#include "TextbookFft.h"

#include <cmath>
#include <numbers>
#include <utility>

namespace VexloTest {

void TextbookFft(std::vector<double>& real, std::vector<double>& imag) {
  const int n = static_cast<int>(real.size());
  const int m = static_cast<int>(std::log(static_cast<double>(n)) / std::log(2.0));
  const int half = n / 2;
  int j = half;
  // Ends at n - 2 since the last index maps to itself; advancing j from n - 1 would halve k to 0
  // and loop forever.
  for (int i = 1; i <= n - 2; ++i) {
    // Swaps each pair once; for n = 8, 1 with 4 and 3 with 6.
    if (i < j) {
      std::swap(real[i], real[j]);
      std::swap(imag[i], imag[j]);
    }
    int k = half;
    while (k <= j) {
      j -= k;
      k /= 2;
    }
    j += k;
  }
  for (int l = 1; l <= m; ++l) {
    const int le = 1 << l;
    const int le2 = le / 2;
    double ur = 1.0;
    double ui = 0.0;
    const double sr = std::cos(std::numbers::pi / le2);
    const double si = -std::sin(std::numbers::pi / le2);
    for (int q = 1; q <= le2; ++q) {
      for (int i = q - 1; i <= n - 1; i += le) {
        const int ip = i + le2;
        const double tr = real[ip] * ur - imag[ip] * ui;
        const double ti = real[ip] * ui + imag[ip] * ur;
        real[ip] = real[i] - tr;
        imag[ip] = imag[i] - ti;
        real[i] = real[i] + tr;
        imag[i] = imag[i] + ti;
      }
      const double t = ur;
      ur = t * sr - ui * si;
      ui = t * si + ui * sr;
    }
  }
}

}  // namespace VexloTest
