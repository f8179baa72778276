#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "level/LevelData.h"

namespace Pelk::Vexlo {

// Which level file a side file belongs to: the file's length and a 64-bit hash (FNV-1a) of its
// bytes. A file cut short, at a whole value or not, or replaced, gives another fingerprint.
struct LevelFingerprint {
  std::uint64_t length = 0;
  std::uint64_t hash = 0;

  // The fingerprint of the file LevelFile::Write makes of `level`.
  static LevelFingerprint Of(const LevelData& level);
  // The file's, or none when it cannot be read.
  static std::optional<LevelFingerprint> OfFile(const std::string& path);
  // The hash of `bytes` following `hash`: FNV-1a, 64 bits, from its offset basis by default.
  static std::uint64_t Hash(std::span<const unsigned char> bytes, std::uint64_t hash = fnv_offset_basis);

  static constexpr std::uint64_t fnv_offset_basis = 0xcbf29ce484222325ull;

  bool operator==(const LevelFingerprint&) const = default;
};

}  // namespace Pelk::Vexlo
