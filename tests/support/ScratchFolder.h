#pragma once

#include <filesystem>
#include <string>

namespace VexloTest {

// A fresh folder of this process's own, `prefix` plus a unique ending, inside `base` (the system's
// temporary folder unless given), removed with everything in it when the object goes. Tests,
// benchmarks and fuzz targets keep their scratch files in one.
class ScratchFolder {
 public:
  // Throws std::system_error when the folder cannot be made.
  explicit ScratchFolder(const std::string& prefix, const std::filesystem::path& base = DefaultBase());
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& Path() const { return path; }
  // The path of `name` inside the folder, as a string.
  std::string File(const std::string& name) const { return (path / name).string(); }

  static std::filesystem::path DefaultBase() { return std::filesystem::temp_directory_path(); }

 private:
  std::filesystem::path path;
};

}  // namespace VexloTest
