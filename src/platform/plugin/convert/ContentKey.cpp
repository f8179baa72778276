/*
 * Builds a key from a file's size and content hash, and a URI that carries both the path and that
 * key. UriOf encodes the path so that it holds no slash, which lets PathOf split the URI at the
 * single slash left and decode the path again. Files are hashed block by block, so their size does
 * not decide the memory used.
 */
#include "platform/plugin/convert/ContentKey.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

#include <xxhash.h>

namespace Engine::Plugin {
namespace {

// Read in blocks that stay in the processor's cache while they are hashed.
constexpr std::size_t read_block_bytes = 256 * 1024;

// The longest key is 16 digits, a dash, 16 digits and the closing zero: 34 characters, which the
// buffer holds. The hash is padded to 16 digits but the size is not, so 4,096 bytes give "1000-"
// and then the hash.
std::string Key(std::uint64_t size, XXH64_hash_t hash) {
  char text[40];
  std::snprintf(text, sizeof text, "%llx-%016llx", static_cast<unsigned long long>(size),
                static_cast<unsigned long long>(hash));
  return text;
}

bool Unreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Works on bytes, not characters, so a path in any encoding survives. "/a b" becomes "%2Fa%20b":
// the slash is byte 0x2F, whose halves 2 and 15 pick the digits "2" and "F".
std::string Encode(std::string_view text) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string encoded;
  encoded.reserve(text.size());
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (Unreserved(byte)) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += digits[byte >> 4];
      encoded += digits[byte & 15];
    }
  }
  return encoded;
}

// Accepts only what Encode could have written, except that lower-case hex digits pass too. A raw
// slash, a raw space or a broken escape gives no path.
std::optional<std::string> Decode(std::string_view text) {
  std::string decoded;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '%') {
      if (!Unreserved(static_cast<unsigned char>(text[i]))) return std::nullopt;
      decoded += text[i];
      continue;
    }
    // Both digits must be there: "%2F" has length 3 and passes at i = 0, while "%2" has length 2
    // and is refused.
    if (i + 2 >= text.size()) return std::nullopt;
    const int high = HexValue(text[i + 1]);
    const int low = HexValue(text[i + 2]);
    if (high < 0 || low < 0) return std::nullopt;
    decoded += static_cast<char>(high * 16 + low);
    i += 2;
  }
  return decoded;
}

// Reads errno, so it must be called before anything else can change it.
[[noreturn]] void Fail(const char* what, const std::string& path) {
  throw std::filesystem::filesystem_error(what, path, std::error_code(errno, std::generic_category()));
}

struct FileCloser {
  ~FileCloser() { ::close(fd); }
  int fd;
};

struct StateFree {
  void operator()(XXH3_state_t* state) const { XXH3_freeState(state); }
};

}  // namespace

std::string ContentKey::OfBytes(std::span<const std::byte> bytes) {
  return Key(bytes.size(), XXH3_64bits(bytes.data(), bytes.size()));
}

std::string ContentKey::OfFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) Fail("cannot open file", path);
  // Made only after the open succeeded; from here on the file is closed on every way out,
  // exceptions included.
  const FileCloser closer{fd};
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  const std::unique_ptr<XXH3_state_t, StateFree> state(XXH3_createState());
  if (!state || XXH3_64bits_reset(state.get()) == XXH_ERROR) {
    errno = ENOMEM;
    Fail("cannot hash file", path);
  }
  std::vector<std::byte> block(read_block_bytes);
  // Counted from the bytes read, so the size and the hash in the key describe the same content.
  std::uint64_t size = 0;
  for (;;) {
    const ssize_t count = ::read(fd, block.data(), block.size());
    // A signal interrupted the read before it gave any data, so it is simply tried again.
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) Fail("cannot read file", path);
    if (count == 0) break;
    XXH3_64bits_update(state.get(), block.data(), static_cast<std::size_t>(count));
    size += static_cast<std::uint64_t>(count);
  }
  return Key(size, XXH3_64bits_digest(state.get()));
}

std::string ContentKey::UriOf(const std::string& path) {
  return std::string(uri_prefix) + Encode(path) + "/" + OfFile(path);
}

// The key is neither checked nor compared with the file, so a path comes back even if the file has
// since changed or gone.
std::optional<std::string> ContentKey::PathOf(std::string_view uri) {
  if (!uri.starts_with(uri_prefix)) return std::nullopt;
  uri.remove_prefix(uri_prefix.size());
  const std::size_t slash = uri.find('/');
  if (slash == std::string_view::npos || uri.find('/', slash + 1) != std::string_view::npos) return std::nullopt;
  return Decode(uri.substr(0, slash));
}

}  // namespace Engine::Plugin
