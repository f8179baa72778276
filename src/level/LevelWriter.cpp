/*
 * Builds a level file in a replacement that takes the target's place only when close commits it.
 * Calls run Open, Write, WriteData, close; file system errors on the way become LevelFileError.
 */
#include "level/LevelWriter.h"

#include <array>
#include <bit>
#include <cstdint>
#include <filesystem>

#include "level/LevelFileError.h"

namespace Pelk::Vexlo {
namespace {

void PutLittleEndian32(std::uint32_t value, unsigned char* bytes) {
  bytes[0] = static_cast<unsigned char>(value);
  bytes[1] = static_cast<unsigned char>(value >> 8);
  bytes[2] = static_cast<unsigned char>(value >> 16);
  bytes[3] = static_cast<unsigned char>(value >> 24);
}

LevelFileError LevelError(const std::filesystem::filesystem_error& error) {
  return LevelFileError("level file " + error.path1().string() + ": " + error.what());
}

}  // namespace

void LevelWriter::Open(const std::string& path) {
  // Drops an unfinished file before another one is started.
  binaryWriter.reset();
  try {
    binaryWriter = std::make_unique<Engine::FileReplacement>(path);
  } catch (const std::filesystem::filesystem_error& error) {
    throw LevelError(error);
  }
}

void LevelWriter::Write(const LevelHeader& header) {
  unsigned char bytes[4];
  PutLittleEndian32(static_cast<std::uint32_t>(header.version), bytes);
  WriteBytes(bytes, sizeof bytes);
}

void LevelWriter::WriteData(std::span<const float> data) {
  std::array<unsigned char, 4096> chunk;
  std::size_t used = 0;
  for (float value : data) {
    PutLittleEndian32(std::bit_cast<std::uint32_t>(value), chunk.data() + used);
    used += 4;
    // The chunk holds a multiple of 4 bytes, so used meets its size exactly: 1500 floats go out as
    // 4096 and then 1904 bytes.
    if (used == chunk.size()) {
      WriteBytes(chunk.data(), used);
      used = 0;
    }
  }
  WriteBytes(chunk.data(), used);
}

void LevelWriter::close() {
  if (!binaryWriter) return;
  // Moved out first, so the writer is empty even if Commit throws, and a second close does
  // nothing.
  const std::unique_ptr<Engine::FileReplacement> file = std::move(binaryWriter);
  try {
    file->Commit();
  } catch (const std::filesystem::filesystem_error& error) {
    throw LevelError(error);
  }
}

void LevelWriter::WriteBytes(const unsigned char* bytes, std::size_t count) {
  if (!binaryWriter) throw LevelFileError("level file written before Open or after close");
  try {
    binaryWriter->Write(bytes, count);
  } catch (const std::filesystem::filesystem_error& error) {
    // Dropped so that a later close cannot commit a file with bytes missing.
    binaryWriter.reset();
    throw LevelError(error);
  }
}

}  // namespace Pelk::Vexlo
