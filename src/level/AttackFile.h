#pragma once

#include <memory>
#include <string>

#include "level/LevelAttacks.h"
#include "level/LevelData.h"

namespace Pelk::Vexlo {

// The side file of a level cache: its beats' attacks (LevelAttacks), beside the level file under
// the same name with ".attacks" for ".data", so the level file stays as it always was. Little-endian,
// in this order:
//   "VXAT", the format version (uint32, 1), the level file's length (uint64) and FNV-1a hash of its
//   bytes (uint64; see LevelFingerprint), the beat count n (uint32), n offsets (int32 microseconds
//   from the slot's start, -2^31 for none), and the FNV-1a hash of every byte before it (uint64).
// It is written whole or not at all (Engine::FileReplacement) after its level file. Holding the
// level file's fingerprint, it tells a level file cut short (at a whole value too) or replaced
// since: the cache is then not to be played.
class AttackFile {
 public:
  static constexpr std::uint32_t format_version = 1;

  enum class State {
    whole,
    missing,
    // Cut short, grown, or its bytes changed: the trailing hash does not match.
    torn,
    // Not a side file of this format, or it does not fit the level's beats.
    foreign,
    // Whole, but written for another level file than the one beside it.
    other_level,
  };
  struct Result {
    State state = State::missing;
    // Set when whole.
    std::shared_ptr<const LevelAttacks> attacks;
    // Why it cannot be used, for the log; empty when whole.
    std::string reason;
  };

  // "<level file less .data>.attacks", or the level file's name with ".attacks" added.
  static std::string PathFor(const std::string& levelFile);
  // Writes the side file of `levelFile`, which holds `level` (or is about to). Throws
  // LevelFileError when it cannot be written.
  static void Write(const std::string& levelFile, const LevelData& level, const LevelAttacks& attacks);
  // The attacks the side file of `levelFile` holds for `level`, read from that file.
  static Result Read(const std::string& levelFile, const LevelData& level);
  // True when a whole side file beside the level file was written for another one: the level file
  // was cut short or replaced after, and is to be made anew. False without a usable side file.
  static bool Contradicts(const std::string& levelFile);

  static const char* StateName(State state);
};

}  // namespace Pelk::Vexlo
