#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace VexloTest {

// Writes 16-bit samples (interleaved when there are several channels) as a FLAC file with
// uncompressed (verbatim) subframes: a real FLAC stream that any decoder reads, made without an
// encoder.
void WriteFlac(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples, int channels = 1);

}  // namespace VexloTest
