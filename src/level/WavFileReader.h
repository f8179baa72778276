#pragma once

#include <array>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "level/WavFileHeader.h"

namespace Pelk::Vexlo {

// Opens a WAV file, reads its header as the canonical 44-byte layout (checking nothing), then hands
// out the bytes behind it block by block, to the physical end of the file.
// Use: openFile; getmWavFileHeader; ReadData until it returns 0; closeFile.
class WavFileReader {
 public:
  static constexpr const char* TAG = "WavFileReader";

  WavFileReader() = default;

  // Closes a file still open, opens `filepath` and reads the header, logging each field.
  // False when the file ends inside the header. Throws WavFileError when it cannot be opened.
  bool openFile(const std::string& filepath);
  void closeFile();

  // The header of the last successful openFile, or none.
  const std::optional<WavFileHeader>& getmWavFileHeader() const { return mWavFileHeader; }

  // Reads up to buf's length of the next bytes into buf from index 0; bytes past the count
  // returned are left as they were. 0 at the end of the file or after a read error.
  int ReadData(std::span<std::uint8_t> buf);

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };

  bool readHeader();

  std::unique_ptr<std::FILE, FileCloser> mDataInputStream;
  std::optional<WavFileHeader> mWavFileHeader;
};

}  // namespace Pelk::Vexlo
