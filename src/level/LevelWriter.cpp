#include "level/LevelWriter.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <unistd.h>

#include "level/LevelFileError.h"

namespace Pelk::Vexlo {
namespace {

void PutLittleEndian32(std::uint32_t value, unsigned char* bytes) {
  bytes[0] = static_cast<unsigned char>(value);
  bytes[1] = static_cast<unsigned char>(value >> 8);
  bytes[2] = static_cast<unsigned char>(value >> 16);
  bytes[3] = static_cast<unsigned char>(value >> 24);
}

std::string Reason() { return std::strerror(errno); }

}  // namespace

LevelWriter::~LevelWriter() { Abandon(); }

void LevelWriter::Open(const std::string& path) {
  Abandon();
  targetPath = path;
  temporaryPath = path + ".tmp";
  binaryWriter.reset(std::fopen(temporaryPath.c_str(), "wb"));
  if (!binaryWriter) {
    const std::string reason = Reason();
    temporaryPath.clear();
    throw LevelFileError("cannot create level file " + path + ": " + reason);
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
    if (used == chunk.size()) {
      WriteBytes(chunk.data(), used);
      used = 0;
    }
  }
  WriteBytes(chunk.data(), used);
}

void LevelWriter::close() {
  if (!binaryWriter) return;
  std::FILE* file = binaryWriter.get();
  // The rename must never publish bytes that are not on the disk yet.
  if (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0) {
    const std::string reason = Reason();
    Abandon();
    throw LevelFileError("cannot write level file " + targetPath + ": " + reason);
  }
  binaryWriter.reset();
  if (std::rename(temporaryPath.c_str(), targetPath.c_str()) != 0) {
    const std::string reason = Reason();
    Abandon();
    throw LevelFileError("cannot replace level file " + targetPath + ": " + reason);
  }
  temporaryPath.clear();
}

void LevelWriter::WriteBytes(const unsigned char* bytes, std::size_t count) {
  if (!binaryWriter) throw LevelFileError("level file written before Open or after close");
  if (count > 0 && std::fwrite(bytes, 1, count, binaryWriter.get()) != count) {
    const std::string reason = Reason();
    Abandon();
    throw LevelFileError("cannot write level file " + targetPath + ": " + reason);
  }
}

void LevelWriter::Abandon() {
  binaryWriter.reset();
  if (!temporaryPath.empty()) {
    std::remove(temporaryPath.c_str());
    temporaryPath.clear();
  }
}

}  // namespace Pelk::Vexlo
