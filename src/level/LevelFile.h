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

  // Throws LevelFileError when the file's length is not 4 + 4n bytes: a cache cut or damaged, whose
  // slots are no level's (the reader would ignore the odd bytes and play what is left). A cache is
  // checked so before it is read, and made anew when it fails.
  static void CheckWhole(const std::string& path);
};

}  // namespace Pelk::Vexlo
