#pragma once

#include <string>

#include "level/LevelData.h"

namespace Pelk::Vexlo {

// A level and its version as one whole file, in LevelReader's layout. Failures throw LevelFileError.
class LevelFile {
 public:
  // Writes the level's slots behind its version. The target changes only once the file is
  // complete: a failure leaves the old file or none (see LevelWriter).
  static void Write(const LevelData& level, const std::string& path);

  // The level a file holds, its beats counted (LevelData::SetLevel, which logs the duration).
  static LevelData Read(const std::string& path);
};

}  // namespace Pelk::Vexlo
