#pragma once

#include <memory>
#include <span>
#include <string>

#include "level/LevelHeader.h"
#include "platform/core/io/FileReplacement.h"

namespace Pelk::Vexlo {

// Writes a level file: Open(path); Write(header); WriteData(values); close().
// The target changes only at close(), whole (see Engine::FileReplacement): a crash, a full disk or
// an abandoned writer leaves the old file or none, never part of a level. Failures throw
// LevelFileError.
class LevelWriter {
 public:
  LevelWriter() = default;

  void Open(const std::string& path);
  void Write(const LevelHeader& header);
  void WriteData(std::span<const float> data);
  // Flushes and puts the new file in place of the target.
  void close();

 private:
  void WriteBytes(const unsigned char* bytes, std::size_t count);

  std::unique_ptr<Engine::FileReplacement> binaryWriter;
};

}  // namespace Pelk::Vexlo
