// Any bytes as a level cache file: LevelReader, then SetLevel, then each beat strategy on the values.
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "Require.h"
#include "ScratchDir.h"
#include "level/LevelData.h"
#include "level/LevelFileError.h"
#include "level/LevelReader.h"

using Pelk::Vexlo::LevelData;
using VexloFuzz::Require;

namespace {

// The strategies walk the whole series several times; a longer one teaches nothing new.
constexpr std::size_t strategy_series_limit = 4096;

}  // namespace

// Every input runs the same path: write it to a file, open it, read the values, then feed them to
// both ways of filling a LevelData.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Made once and shared by all inputs of the process; each input replaces level.data in it.
  static const VexloFuzz::ScratchDir dir;
  const std::string path = dir.Write("level.data", std::span<const std::uint8_t>(data, size));

  Pelk::Vexlo::LevelReader reader;
  try {
    reader.Open(path);
  } catch (const Pelk::Vexlo::LevelFileError&) {
    // Refusal is allowed for 0 to 3 bytes; any longer input that throws ends the run here.
    Require(size < 4, "only a file shorter than its version is refused");
    return 0;
  }
  Require(size >= 4, "a file shorter than its version is refused");
  std::vector<float> values = reader.ReadData();
  reader.Close();
  // Integer division drops 1 to 3 trailing bytes: 11 bytes give (11 - 4) / 4 = 1 value.
  Require(values.size() == (size - 4) / 4, "every whole value behind the version is read");
  // Comparing memory instead of floats lets NaN equal itself and tells -0.0 from 0.0. The empty
  // test comes first, so memcmp never sees the null pointer an empty vector may return.
  Require(values.empty() || std::memcmp(values.data(), data + 4, values.size() * 4) == 0,
          "values keep their little-endian bits");

  LevelData level;
  level.verstion = reader.GetHeader().version;
  level.SetLevel(values);
  std::size_t beats = 0;
  for (float value : values) {
    // NaN is unequal to 0 and counts as a beat, while -0.0 equals 0 and does not.
    if (value != 0.0f) ++beats;
  }
  // The sign is tested first, because a negative total would turn into a huge number in the cast.
  Require(level.total >= 0 && static_cast<std::size_t>(level.total) == beats, "total counts the values unequal to 0");
  Require(level.GetDuration() == static_cast<float>(values.size()) / 8.0f, "duration is slots / 8");

  if (values.size() > strategy_series_limit) return 0;
  for (int strategy = 0; strategy < LevelData::beat_strategy_count; ++strategy) {
    LevelData built;
    built.SetOrigionData(values, strategy);
    // An empty series is handled apart, because size() - 1 would wrap around. 8 values give 0
    // windows, 9 to 16 give one, 17 give two.
    const std::size_t windows = values.empty() ? 0 : (values.size() - 1) / 8;
    Require(built.data.size() == 8 * windows, "one window of 8 slots per started 8 values after the first");
    Require(built.total >= 0 && static_cast<std::size_t>(built.total) <= windows, "at most one beat per window");
  }
  return 0;
}
