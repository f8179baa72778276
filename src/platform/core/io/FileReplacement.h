#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace Engine {

// Replaces a file whole or not at all. The new bytes go to "<path>.tmp" beside the target; Commit()
// puts them on the disk and renames them over the target, so a crash or a full disk leaves the old
// file or the new one, never a part of either. Dropped without Commit(), the temporary file is
// removed and the target stays as it was. Failures throw std::filesystem::filesystem_error naming
// the file; after a failure nothing of the new file is left.
class FileReplacement {
 public:
  explicit FileReplacement(std::string path);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  void Write(const void* bytes, std::size_t count);
  // Flushes the new file to the disk and puts it in place; nothing may be written afterwards.
  void Commit();

  const std::string& Path() const { return target; }

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  [[noreturn]] void Fail(const char* what, const std::string& path);
  void Abandon();

  std::string target;
  std::string temporary;
  std::unique_ptr<std::FILE, FileCloser> file;
};

}  // namespace Engine
