/*
 * Builds a FLAC stream in memory and writes it to disk in one go. A bit writer packs the fields,
 * highest bit first; the stream header is written once, then the samples follow in blocks. Each
 * block has a bit writer of its own, so that its two checksums cover that frame alone, and its
 * bytes are then appended to the file's.
 */
#include "FlacFixture.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace VexloTest {

namespace {

// Samples per channel in one frame; the last frame may hold fewer.
constexpr std::size_t block_size = 4096;

// Only whole bytes reach the vector. Up to seven bits wait in the current byte, so the fields must
// add up to full bytes before the vector is read.
class BitWriter {
 public:
  // Sends the lowest bits of the value, highest first: Put(1, 1) followed by Put(0, 7) yields the
  // byte 0x80.
  void Put(std::uint64_t value, int bits) {
    for (int bit = bits - 1; bit >= 0; --bit) {
      current = static_cast<std::uint8_t>((current << 1) | ((value >> bit) & 1));
      if (++filled == 8) {
        bytes.push_back(current);
        current = 0;
        filled = 0;
      }
    }
  }
  std::vector<std::uint8_t> bytes;

 private:
  std::uint8_t current = 0;
  int filled = 0;
};

// The CRC-8 that FLAC uses for frame headers: polynomial 0x07, starting at zero, highest bit
// first.
std::uint8_t Crc8(const std::vector<std::uint8_t>& data) {
  std::uint8_t crc = 0;
  for (const std::uint8_t byte : data) {
    crc ^= byte;
    for (int i = 0; i < 8; ++i) crc = static_cast<std::uint8_t>(crc & 0x80 ? (crc << 1) ^ 0x07 : crc << 1);
  }
  return crc;
}

// The CRC-16 that closes a FLAC frame: polynomial 0x8005, with each byte entering at the top of
// the register.
std::uint16_t Crc16(const std::vector<std::uint8_t>& data) {
  std::uint16_t crc = 0;
  for (const std::uint8_t byte : data) {
    crc ^= static_cast<std::uint16_t>(byte << 8);
    for (int i = 0; i < 8; ++i) crc = static_cast<std::uint16_t>(crc & 0x8000 ? (crc << 1) ^ 0x8005 : crc << 1);
  }
  return crc;
}

}  // namespace

void WriteFlac(const std::string& path, int sampleRate, const std::vector<std::int16_t>& samples, int channels) {
  // The channel count must be from 1 to 8, because it divides the length here and is stored less
  // one in three bits.
  const auto width = static_cast<std::size_t>(channels);
  const std::size_t length = samples.size() / width;
  // Rounds up, so 4097 samples make two frames, and no samples make a file with a header only.
  const std::size_t frames = (length + block_size - 1) / block_size;
  // FLAC codes frame numbers in the manner of UTF-8, where only values up to 127 fit in a single
  // byte.
  if (frames > 127) throw std::invalid_argument("WriteFlac numbers frames in one byte: at most 127 blocks");

  BitWriter file;
  for (const char c : {'f', 'L', 'a', 'C'}) file.Put(static_cast<std::uint8_t>(c), 8);
  file.Put(1, 1);  // the only metadata block
  file.Put(0, 7);  // STREAMINFO
  // The block's length in bytes: 2 + 2 for block sizes, 3 + 3 for frame sizes, 8 for rate,
  // channels, depth and length, and 16 for the MD5.
  file.Put(34, 24);
  file.Put(block_size, 16);
  file.Put(block_size, 16);
  file.Put(0, 24);  // frame sizes unknown
  file.Put(0, 24);
  file.Put(static_cast<std::uint64_t>(sampleRate), 20);
  file.Put(width - 1, 3);
  file.Put(15, 5);  // 16 bits
  file.Put(length, 36);
  for (int i = 0; i < 16; ++i) file.Put(0, 8);  // no MD5

  for (std::size_t frame = 0; frame < frames; ++frame) {
    const std::size_t first = frame * block_size;
    const std::size_t count = std::min(block_size, length - first);
    BitWriter header;
    // With the two zero bits that follow, the sync code makes the bytes 0xFF 0xF8.
    header.Put(0x3FFE, 14);
    header.Put(0, 1);
    header.Put(0, 1);          // fixed block size
    header.Put(7, 4);          // block size follows as 16 bits
    header.Put(0, 4);          // sample rate from STREAMINFO
    header.Put(width - 1, 4);  // channels coded independently
    header.Put(4, 3);          // 16 bits
    header.Put(0, 1);
    header.Put(frame, 8);
    header.Put(count - 1, 16);
    // The checksum is computed before Put appends it, so it covers the seven header bytes and not
    // itself.
    header.Put(Crc8(header.bytes), 8);

    // The same writer goes on under another name, because the closing CRC-16 must also cover the
    // header and its CRC-8.
    BitWriter& body = header;
    for (std::size_t channel = 0; channel < width; ++channel) {
      body.Put(0x02, 8);  // verbatim subframe, no wasted bits
      for (std::size_t i = 0; i < count; ++i) {
        // Picks one channel out of the interleaved samples: in stereo, sample 3 of channel 1 is at
        // index 7.
        body.Put(static_cast<std::uint16_t>(samples[(first + i) * width + channel]), 16);
      }
    }
    // A subframe is one byte plus two for each sample, so the frame is already byte aligned and
    // needs no padding.
    body.Put(Crc16(body.bytes), 16);
    file.bytes.insert(file.bytes.end(), body.bytes.begin(), body.bytes.end());
  }
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(file.bytes.data()), static_cast<std::streamsize>(file.bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace VexloTest
