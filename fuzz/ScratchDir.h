#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "support/ScratchFolder.h"

namespace VexloFuzz {

// A scratch folder in /dev/shm when there is one, to keep file writes off the disk. The readers under
// test take paths, so each input is written to a file here first.
class ScratchDir : public VexloTest::ScratchFolder {
 public:
  ScratchDir();

  // Replaces the file `name` by `bytes` and returns its path.
  std::string Write(const std::string& name, std::span<const std::uint8_t> bytes) const;
};

}  // namespace VexloFuzz
