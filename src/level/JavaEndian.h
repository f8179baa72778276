#pragma once

#include <array>
#include <cstdint>
#include <istream>
#include <span>

namespace Pelk::Vexlo {

// Big-endian reads of 4-byte values. Reading past the end of the stream throws std::runtime_error.
// All calls share one 4-byte buffer: the array Read4Bytes returns is overwritten by the next call.
class JavaEndian {
 public:
  static float ReadFloat(std::istream& reader);
  static std::int32_t ReadInt(std::istream& reader);
  // Fills `buf` from its last index down to 0 with the next bytes, so it holds them reversed.
  static std::span<std::uint8_t> ReadBytes(std::istream& reader, std::span<std::uint8_t> buf);
  static std::array<std::uint8_t, 4>& Read4Bytes(std::istream& reader);

 private:
  static std::array<std::uint8_t, 4> buf;
};

}  // namespace Pelk::Vexlo
