#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace VexloFuzz {

// A folder of this process's own (in /dev/shm when there is one, to keep file writes off the disk),
// removed with everything in it when the object goes. The readers under test take paths, so each
// input is written to a file here first.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  std::string File(const std::string& name) const { return (path / name).string(); }
  // Replaces the file `name` by `bytes` and returns its path.
  std::string Write(const std::string& name, std::span<const std::uint8_t> bytes) const;

 private:
  std::filesystem::path path;
};

}  // namespace VexloFuzz
