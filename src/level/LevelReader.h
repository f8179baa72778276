#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "level/LevelHeader.h"

namespace Pelk::Vexlo {

// Reads a level file: a little-endian 32-bit version, then one little-endian binary32 per slot.
// Use: Open(path); GetHeader(); ReadData(); Close().
class LevelReader {
 public:
  LevelReader() = default;

  // Closes a file still open, opens `path` and reads the version.
  // Throws LevelFileError when the file cannot be opened or holds fewer than 4 bytes.
  void Open(const std::string& path);

  const LevelHeader& GetHeader() const { return header; }

  // Every slot value from here to the end of the file; 1 to 3 trailing bytes are dropped.
  // Never fails: with no open file, or on a read error, the list is empty.
  std::vector<float> ReadData();

  // Closes the file if one is open; a second call does nothing.
  void Close();

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  LevelHeader header;
  std::unique_ptr<std::FILE, FileCloser> reader;
};

}  // namespace Pelk::Vexlo
