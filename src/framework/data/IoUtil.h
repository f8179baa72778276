#pragma once

#include <string>
#include <string_view>

namespace PelkGame::IO {

// Whole-file text and folder helpers. File-system failures throw std::filesystem::filesystem_error
// naming the path.
class IoUtil {
 public:
  // The whole file as UTF-8. A byte-order mark selects UTF-8, UTF-16 or UTF-32 (either byte order)
  // and is dropped; without one the file is read as UTF-8. Invalid sequences read as U+FFFD.
  static std::string ReadAllText(const std::string& path);

  // Replaces the file with `text`, written to "<path>.tmp", flushed to the disk and renamed over
  // the file: a crash or a full disk leaves the old file or the new one, never a part of either.
  static void WriteAllText(const std::string& path, std::string_view text);

  // Creates the folder that will hold the file at `path`, with any missing ancestors, and returns
  // `path` unchanged. A bare file name needs no folder.
  static std::string MakeDirForFile(const std::string& path);
  static void CreateParentDir(const std::string& path);

  // Creates the folder at `path` and any missing ancestors, top-down; an existing folder is left as
  // it is.
  static void MakeDir(const std::string& path);
};

}  // namespace PelkGame::IO
