#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

namespace Engine {

// Replaces a file whole or not at all. The new bytes go to a temporary file of this replacement's
// own beside the target ("<name>.XXXXXX.tmp", made exclusively, so two writers of one target, in
// threads or processes, never share one); Commit() puts them on the disk and renames them over the
// target. A crash or a full disk leaves the old file or a new one, never a part of either, and of
// two writers racing the target ends as one's whole content. Dropped without Commit(), the temporary
// file is removed and the target stays as it was. Failures throw std::filesystem::filesystem_error
// naming the file; after a failure nothing of the new file is left.
//
// A writer holds its temporary file locked (flock) until it is renamed or removed. Each new
// replacement sweeps the target's temporaries that no writer holds, the leftovers of writers that
// were killed, and never one still being written.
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
  // This replacement's temporary file; empty once it is committed or abandoned.
  const std::string& TemporaryPath() const { return temporary; }

  // Whether `name` is a temporary file name of a replacement of the file named `targetName`.
  static bool IsTemporaryOf(const std::string& name, const std::string& targetName);

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  [[noreturn]] void Fail(const char* what, const std::string& path);
  void SweepStale() const;
  // Creates, locks and opens a temporary file of a fresh name; throws when none can be made.
  void CreateTemporary();
  void Abandon();

  std::string target;
  std::string temporary;
  std::unique_ptr<std::FILE, FileCloser> file;
};

}  // namespace Engine
