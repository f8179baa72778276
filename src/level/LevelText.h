#pragma once

#include <string>

#include "level/LevelAttacks.h"
#include "level/LevelData.h"

namespace Pelk::Vexlo {

// A level as a person or a script reads it. Beats are the slots unequal to 0; numbers are the
// shortest text that reads back as the same value.
class LevelText {
 public:
  // "version: V", "slots: N", "total: T", "duration: D" and one "slot:loudness" line per beat.
  static std::string Lines(const LevelData& level);
  // One JSON object on one line: version, slots, total, duration, beats as [slot, start in seconds,
  // dB] and arrivals: for each beat, the second its ball meets the figure (its slot's start moved by
  // its attack, where `attacks` has one). JSON has no infinities and no NaN, which a level file may
  // hold: they are null.
  static std::string Json(const LevelData& level, const LevelAttacks& attacks);
};

}  // namespace Pelk::Vexlo
