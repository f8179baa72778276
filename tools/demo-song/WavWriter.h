#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace VexloTools {

// Writes canonical 16-bit PCM WAV files (RIFF header, 16-byte format chunk, data chunk).
// `samples` holds the channels interleaved. Throws std::runtime_error when the file cannot be written.
void WriteWav16(const std::string& path, int sampleRate, int channels, std::span<const std::int16_t> samples);

}  // namespace VexloTools
