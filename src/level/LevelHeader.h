#pragma once

namespace Pelk::Vexlo {

// The header of a level file: its format version, the file's first four bytes.
struct LevelHeader {
  int version = 0;
};

}  // namespace Pelk::Vexlo
