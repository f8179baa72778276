#pragma once

#include <cstdio>
#include <memory>
#include <span>
#include <string>

#include "level/LevelHeader.h"

namespace Pelk::Vexlo {

// Writes a level file: Open(path); Write(header); WriteData(values); close().
// The bytes go to a temporary file beside the target ("<path>.tmp"), which close() flushes to the
// disk and renames over the target: a crash, a full disk or an abandoned writer leaves either the
// old file or none, never part of a level. Failures throw LevelFileError.
class LevelWriter {
 public:
  LevelWriter() = default;
  // Abandons an unfinished file: the temporary file is removed, the target stays as it was.
  ~LevelWriter();
  LevelWriter(const LevelWriter&) = delete;
  LevelWriter& operator=(const LevelWriter&) = delete;

  void Open(const std::string& path);
  void Write(const LevelHeader& header);
  void WriteData(std::span<const float> data);
  // Flushes and puts the new file in place of the target.
  void close();

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  void WriteBytes(const unsigned char* bytes, std::size_t count);
  void Abandon();

  std::unique_ptr<std::FILE, FileCloser> binaryWriter;
  std::string targetPath;
  std::string temporaryPath;
};

}  // namespace Pelk::Vexlo
