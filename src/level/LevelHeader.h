#pragma once

namespace Pelk::Vexlo {

// The header of a level file: its format version, the file's first four bytes.
struct LevelHeader {
  // The version of the levels this game builds and writes.
  static constexpr int current_version = 1;

  int version = 0;
};

}  // namespace Pelk::Vexlo
