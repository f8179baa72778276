/*
 * Opens a level file, takes its version at once, then turns the bytes behind it into floats. The
 * open file's position links the two steps: ReadData goes on where Open stopped.
 */
#include "level/LevelReader.h"

#include <array>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <cstring>

#include "level/LevelFileError.h"

namespace Pelk::Vexlo {
namespace {

// Built with shifts, so the host's byte order does not matter: bytes 1, 0, 0, 0 give 1 everywhere.
std::uint32_t LittleEndian32(const unsigned char* bytes) {
  return static_cast<std::uint32_t>(bytes[0]) | static_cast<std::uint32_t>(bytes[1]) << 8 |
         static_cast<std::uint32_t>(bytes[2]) << 16 | static_cast<std::uint32_t>(bytes[3]) << 24;
}

}  // namespace

void LevelReader::Open(const std::string& path) {
  Close();
  reader.reset(std::fopen(path.c_str(), "rb"));
  if (!reader) throw LevelFileError("cannot open level file " + path + ": " + std::strerror(errno));
  unsigned char version[4];
  if (std::fread(version, 1, sizeof version, reader.get()) != sizeof version) {
    Close();
    throw LevelFileError("level file " + path + " ends before its version (fewer than 4 bytes)");
  }
  header.version = static_cast<int>(LittleEndian32(version));
}

std::vector<float> LevelReader::ReadData() {
  std::vector<float> values;
  if (!reader) return values;
  // Chunks of whole values: only the file's end can leave a partial value behind.
  std::array<unsigned char, 4096> chunk;
  for (;;) {
    const std::size_t got = std::fread(chunk.data(), 1, chunk.size(), reader.get());
    for (std::size_t at = 0; at + 4 <= got; at += 4) {
      values.push_back(std::bit_cast<float>(LittleEndian32(chunk.data() + at)));
    }
    // A short read means either the end of the file or an error; ferror tells them apart below,
    // and an error discards the values already collected.
    if (got < chunk.size()) break;
  }
  if (std::ferror(reader.get())) values.clear();
  return values;
}

void LevelReader::Close() { reader.reset(); }

}  // namespace Pelk::Vexlo
