// Any bytes as a picked song: the WAV reader and the whole level build, unpaced.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Require.h"
#include "ScratchDir.h"
#include "level/LevelFile.h"
#include "level/LevelHeader.h"
#include "level/analysis/LevelBuilder.h"
#include "level/wav/WavFileHeader.h"
#include "platform/core/time/RoutineDriver.h"

using Pelk::Vexlo::LevelBuilder;
using VexloFuzz::Require;

namespace {

std::int32_t LittleEndian32(const std::uint8_t* bytes) {
  return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                   std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
}

// How many frames a build of these bytes must analyse: one per started block of 1/8 s behind the
// header, or none when the header is missing or holds numbers the builder refuses.
std::size_t ExpectedFrames(std::span<const std::uint8_t> bytes) {
  constexpr std::size_t header_size = Pelk::Vexlo::WavFileHeader::WAV_FILE_HEADER_SIZE;
  if (bytes.size() < header_size) return 0;
  const std::int32_t sampleRate = LittleEndian32(bytes.data() + 24);
  const std::int32_t byteRate = LittleEndian32(bytes.data() + 28);
  if (byteRate < LevelBuilder::min_byte_rate || byteRate / 8 > LevelBuilder::max_block_bytes) return 0;
  if (sampleRate <= 0 || sampleRate > LevelBuilder::max_sample_rate) return 0;
  const std::size_t block = static_cast<std::size_t>(byteRate / 8) & ~std::size_t{1};
  return (bytes.size() - header_size + block - 1) / block;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const VexloFuzz::ScratchDir dir;
  const std::span<const std::uint8_t> bytes(data, size);
  const std::string song = dir.Write("song.wav", bytes);

  // Two threads: the worker road, not only the inline one, meets every input.
  LevelBuilder builder(2);
  Engine::RoutineDriver(builder.Build(song, "")).RunToEnd();

  const std::vector<float>& loudness = builder.GetFrameLoudness();
  Require(loudness.size() == ExpectedFrames(bytes), "one loudness value per analysed block");
  // 16-bit samples peak at 20 × log10(32768) dB.
  for (float value : loudness) Require(value >= 0.0f && value <= 90.31f, "peak levels of 16-bit audio");

  const auto level = builder.GetResult();
  if (!level) return 0;
  Require(level->data.size() == loudness.size(), "one slot per analysed frame");
  Require(level->verstion == Pelk::Vexlo::LevelHeader::current_version, "built levels are of the current version");
  int beats = 0;
  for (float value : level->data) {
    Require(value == 0.0f || (value >= 40.0f && std::isfinite(value)), "a slot is empty or a beat of more than 40 dB");
    if (value != 0.0f) ++beats;
  }
  Require(beats == level->total && beats > 0, "total counts the picked beats");

  // The cache file keeps the level bit for bit.
  const std::string cache = dir.File("song.data");
  Pelk::Vexlo::LevelFile::Write(*level, cache);
  const Pelk::Vexlo::LevelData back = Pelk::Vexlo::LevelFile::Read(cache);
  Require(back.verstion == level->verstion, "the cache keeps the version");
  Require(back.total == level->total, "the cache keeps the beat count");
  Require(back.data.size() == level->data.size(), "the cache keeps every slot");
  for (std::size_t i = 0; i < back.data.size(); ++i) {
    Require(std::bit_cast<std::uint32_t>(back.data[i]) == std::bit_cast<std::uint32_t>(level->data[i]),
            "the cache keeps each slot's bits");
  }
  return 0;
}
