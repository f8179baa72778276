/*
 * Computes a length and hash either from a level in memory or from a file's bytes. Both ways start
 * from the same basis and chain each piece onto the hash so far, so the result does not depend on
 * how the bytes are cut up.
 */
#include "level/LevelFingerprint.h"

#include <array>
#include <bit>
#include <cstdio>
#include <memory>
#include <span>

namespace Pelk::Vexlo {
namespace {

constexpr std::uint64_t fnv_prime = 0x100000001b3ull;

void Add(LevelFingerprint& print, std::span<const unsigned char> bytes) {
  print.hash = LevelFingerprint::Hash(bytes, print.hash);
  print.length += bytes.size();
}

// Shifts fix the byte order whatever the machine's own: 1 becomes 01 00 00 00.
void AddLittleEndian32(LevelFingerprint& print, std::uint32_t value) {
  const unsigned char bytes[4] = {static_cast<unsigned char>(value), static_cast<unsigned char>(value >> 8),
                                  static_cast<unsigned char>(value >> 16), static_cast<unsigned char>(value >> 24)};
  Add(print, bytes);
}

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::uint64_t LevelFingerprint::Hash(std::span<const unsigned char> bytes, std::uint64_t hash) {
  for (const unsigned char byte : bytes) hash = (hash ^ byte) * fnv_prime;
  return hash;
}

LevelFingerprint LevelFingerprint::Of(const LevelData& level) {
  LevelFingerprint print{0, fnv_offset_basis};
  AddLittleEndian32(print, static_cast<std::uint32_t>(level.verstion));
  // The bits are hashed, not the value, so 0.0 and -0.0 give different hashes although they
  // compare equal.
  for (const float value : level.data) AddLittleEndian32(print, std::bit_cast<std::uint32_t>(value));
  return print;
}

std::optional<LevelFingerprint> LevelFingerprint::OfFile(const std::string& path) {
  const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
  if (!file) return std::nullopt;
  LevelFingerprint print{0, fnv_offset_basis};
  std::array<unsigned char, 4096> chunk;
  for (std::size_t got; (got = std::fread(chunk.data(), 1, chunk.size(), file.get())) > 0;) {
    Add(print, std::span<const unsigned char>(chunk.data(), got));
  }
  // fread returns 0 at the end and on an error alike; without this test a partly read file would
  // yield a fingerprint.
  if (std::ferror(file.get())) return std::nullopt;
  return print;
}

}  // namespace Pelk::Vexlo
