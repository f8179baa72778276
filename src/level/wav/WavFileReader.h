#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "level/wav/WavFileHeader.h"
#include "level/wav/WavSource.h"

namespace Pelk::Vexlo {

// Opens a WAV file or source, reads its header as the canonical 44-byte layout (checking nothing),
// then hands out the bytes behind it block by block, to the physical end of the file.
// Use: openFile (or openSource); getmWavFileHeader; ReadData (or ReadBlock) until it gives nothing;
// closeFile.
class WavFileReader {
 public:
  static constexpr const char* TAG = "WavFileReader";

  WavFileReader() = default;

  // Closes a file still open, opens `filepath` and reads the header, logging each field.
  // False when the file ends inside the header. Throws WavFileError when it cannot be opened.
  bool openFile(const std::string& filepath);
  // The same for bytes that come from `source`.
  bool openSource(std::unique_ptr<WavSource> source);
  void closeFile();

  // The header of the last successful openFile, or none.
  const std::optional<WavFileHeader>& getmWavFileHeader() const { return mWavFileHeader; }

  // Reads up to buf's length of the next bytes into buf from index 0; bytes past the count
  // returned are left as they were. 0 at the end of the file or after a read error.
  int ReadData(std::span<std::uint8_t> buf);
  // The next `count` bytes without a copy where the source allows, fewer only at the end; valid
  // until the next read. Empty at the end of the file or after a read error.
  std::span<const std::uint8_t> ReadBlock(std::size_t count);

  // The source opened, read up to the end of the header; none before an open.
  WavSource* Source() const { return mDataInputStream.get(); }
  // The line that tells a read error ended the data early.
  static void LogReadError();

 private:
  bool readHeader();

  std::unique_ptr<WavSource> mDataInputStream;
  std::optional<WavFileHeader> mWavFileHeader;
};

}  // namespace Pelk::Vexlo
