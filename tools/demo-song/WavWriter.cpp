/*
 * Builds the whole WAV file in memory, header first, then writes it in one call. The Put helpers
 * append the low byte first, as RIFF requires, whatever the machine's own byte order.
 */
#include "WavWriter.h"

#include <fstream>
#include <stdexcept>
#include <vector>

namespace VexloTools {
namespace {

void Put16(std::vector<char>& out, std::uint16_t value) {
  out.push_back(static_cast<char>(value & 0xff));
  out.push_back(static_cast<char>(value >> 8));
}

void Put32(std::vector<char>& out, std::uint32_t value) {
  Put16(out, static_cast<std::uint16_t>(value & 0xffff));
  Put16(out, static_cast<std::uint16_t>(value >> 16));
}

// The array type admits only four-character tags, and the terminating zero is left out.
void PutText(std::vector<char>& out, const char (&text)[5]) { out.insert(out.end(), text, text + 4); }

}  // namespace

void WriteWav16(const std::string& path, int sampleRate, int channels, std::span<const std::int16_t> samples) {
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::vector<char> bytes;
  bytes.reserve(44 + dataBytes);
  PutText(bytes, "RIFF");
  // Counts what follows this field: the 44 header bytes less the first 8, plus the samples.
  Put32(bytes, 36 + dataBytes);
  PutText(bytes, "WAVE");
  PutText(bytes, "fmt ");
  Put32(bytes, 16);
  Put16(bytes, 1);
  Put16(bytes, static_cast<std::uint16_t>(channels));
  Put32(bytes, static_cast<std::uint32_t>(sampleRate));
  // Bytes per second, then bytes per frame: 44100 Hz stereo gives 176400 and 4.
  Put32(bytes, static_cast<std::uint32_t>(sampleRate * channels * 2));
  Put16(bytes, static_cast<std::uint16_t>(channels * 2));
  Put16(bytes, 16);
  PutText(bytes, "data");
  Put32(bytes, dataBytes);
  for (std::int16_t sample : samples) Put16(bytes, static_cast<std::uint16_t>(sample));

  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace VexloTools
