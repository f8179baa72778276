#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VexloTest {

// A converted file split at the canonical header; `valid` when the header is exactly the canonical
// one for 44,100 Hz 16-bit stereo and the sizes match the file.
struct ConvertedWav {
  bool valid = false;
  std::vector<std::int16_t> samples;
};

ConvertedWav ReadConvertedWav(const std::string& path);

// The normalised correlation of the channel sums of two interleaved stereo songs over their middle
// second, at the best shift of `b` within +-maxLag frames; `lag` receives that shift.
double BestCorrelation(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b, int maxLag, int& lag);

}  // namespace VexloTest
