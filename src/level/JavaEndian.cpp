/*
 * Builds 32-bit values from a stream's big-endian bytes; ReadFloat reinterprets the bits that
 * ReadInt assembles from the shared buffer.
 */
#include "level/JavaEndian.h"

#include <bit>
#include <stdexcept>

namespace Pelk::Vexlo {

std::array<std::uint8_t, 4> JavaEndian::buf{};

std::span<std::uint8_t> JavaEndian::ReadBytes(std::istream& reader, std::span<std::uint8_t> target) {
  for (std::size_t i = target.size(); i-- > 0;) {
    // Kept as int so that the byte 0xFF stays distinct from the end-of-file value.
    const int byte = reader.get();
    if (byte == std::istream::traits_type::eof()) throw std::runtime_error("end of stream");
    target[i] = static_cast<std::uint8_t>(byte);
  }
  return target;
}

std::array<std::uint8_t, 4>& JavaEndian::Read4Bytes(std::istream& reader) {
  ReadBytes(reader, buf);
  return buf;
}

std::int32_t JavaEndian::ReadInt(std::istream& reader) {
  const auto& bytes = Read4Bytes(reader);  // reversed: bytes[3] was read first
  // Widened before shifting, so a high top byte cannot overflow a signed int. Stream bytes 0, 0,
  // 1, 2 give 258.
  const std::uint32_t value = static_cast<std::uint32_t>(bytes[3]) << 24 | static_cast<std::uint32_t>(bytes[2]) << 16 |
                              static_cast<std::uint32_t>(bytes[1]) << 8 | bytes[0];
  return static_cast<std::int32_t>(value);
}

float JavaEndian::ReadFloat(std::istream& reader) {
  return std::bit_cast<float>(static_cast<std::uint32_t>(ReadInt(reader)));
}

}  // namespace Pelk::Vexlo
