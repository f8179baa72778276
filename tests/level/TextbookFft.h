#pragma once

#include <vector>

namespace VexloTest {

// The transform exactly as the textbook writes it: sub-transforms outermost, twiddles by
// recurrence inside the stage loop. The fast one must give the same bits. The length must be a
// power of two.
void TextbookFft(std::vector<double>& real, std::vector<double>& imag);

}  // namespace VexloTest
