#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "support/TempDir.h"

namespace VexloTest {

// A tmpfs of a few bytes mounted on a fresh folder for one test, unmounted when it goes: a full disk
// or a read-only one, made to order. Mounting needs root (CI runs as root); where it cannot be done,
// Mounted() is false and Problem() says why, for the test to skip with.
class SmallDisk {
 public:
  explicit SmallDisk(std::size_t bytes);
  ~SmallDisk();
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool Mounted() const { return mounted; }
  const std::string& Problem() const { return problem; }

  const std::filesystem::path& Path() const { return dir.Path(); }
  std::string File(const std::string& name) const { return dir.File(name); }

  // Writes one file until the disk has no byte left.
  void Fill() const;
  // Remounts the disk read-only, its files as they are.
  void MakeReadOnly();

 private:
  TempDir dir;
  bool mounted = false;
  std::string problem;
};

}  // namespace VexloTest
