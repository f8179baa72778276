/*
 * Reads whole files into UTF-8 and writes them back through a replacement file. Reading collects
 * the raw bytes first and decodes them in one go, so a character split between two chunks does no
 * harm. The byte-order mark picks the decoder, and both decoders emit code points through
 * AppendUtf8, which puts U+FFFD in place of what is not a character. The folder helpers do nothing
 * to the file itself and are meant to run before a write.
 */
#include "framework/data/IoUtil.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/core/io/FileReplacement.h"

namespace PelkGame::IO {
namespace {

constexpr char32_t replacement = 0xFFFD;

struct FileCloser {
  void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

[[noreturn]] void Fail(const char* what, const std::string& path, int error) {
  throw std::filesystem::filesystem_error(what, path, std::error_code(error, std::generic_category()));
}

// Picks the length by range and spreads the bits over the bytes, six in each continuation byte:
// U+00E9 becomes 0xC0 | 3 = C3 and 0x80 | 0x29 = A9.
void AppendUtf8(std::string& out, char32_t c) {
  // Surrogates and values above U+10FFFF have no valid UTF-8 form. Both decoders rely on this test
  // for them, so an unpaired UTF-16 surrogate needs no check of its own there.
  if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) c = replacement;
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// UTF-8 with every invalid, overlong or truncated sequence replaced by U+FFFD.
std::string CleanUtf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  std::size_t i = 0;
  while (i < bytes.size()) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    // A length of 0 marks a byte that cannot start a sequence; it is consumed alone and gives one
    // U+FFFD. `least` is the smallest value that needs the length, which exposes overlong forms:
    // C0 80 decodes to 0, below 0x80.
    std::size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      c = lead & 0x1F;
      least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      c = lead & 0x0F;
      least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      c = lead & 0x07;
      least = 0x10000;
    }
    // Stops before the first byte that is not a continuation, so that byte is decoded afresh: E2
    // 82 41 takes two bytes, gives one U+FFFD and then reads 'A'.
    std::size_t taken = 1;
    while (length > 0 && taken < length && i + taken < bytes.size() &&
           (static_cast<unsigned char>(bytes[i + taken]) & 0xC0) == 0x80) {
      c = (c << 6) | (static_cast<unsigned char>(bytes[i + taken]) & 0x3F);
      ++taken;
    }
    AppendUtf8(out, (length > 0 && taken == length && c >= least) ? c : replacement);
    i += taken;
  }
  return out;
}

// UTF-16 or UTF-32 code units of `unitSize` bytes, as UTF-8.
std::string WideToUtf8(std::string_view bytes, std::size_t unitSize, bool bigEndian) {
  const std::size_t count = bytes.size() / unitSize;
  const auto unitAt = [&](std::size_t index) {
    char32_t unit = 0;
    for (std::size_t b = 0; b < unitSize; ++b) {
      // The first byte is the highest in big-endian order and the lowest otherwise: 00 41 read
      // big-endian is 0x00 << 8 | 0x41, the letter A.
      const std::size_t shift = 8 * (bigEndian ? unitSize - 1 - b : b);
      unit |= static_cast<char32_t>(static_cast<unsigned char>(bytes[index * unitSize + b])) << shift;
    }
    return unit;
  };
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    char32_t c = unitAt(i);
    if (unitSize == 2 && c >= 0xD800 && c <= 0xDBFF && i + 1 < count) {
      const char32_t low = unitAt(i + 1);
      if (low >= 0xDC00 && low <= 0xDFFF) {
        // Each half carries ten bits above 0x10000: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200
        // = 0x1F600. The extra increment skips the low half.
        c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        ++i;
      }
    }
    AppendUtf8(out, c);
  }
  // Bytes left over at the end, too few for a unit, show as one U+FFFD rather than vanish.
  if (bytes.size() % unitSize != 0) AppendUtf8(out, replacement);
  return out;
}

bool StartsWith(std::string_view bytes, std::string_view mark) { return bytes.substr(0, mark.size()) == mark; }

std::string DecodeText(std::string_view bytes) {
  using namespace std::string_view_literals;
  if (StartsWith(bytes, "\xEF\xBB\xBF"sv)) return CleanUtf8(bytes.substr(3));
  // The UTF-32 little-endian mark begins with the UTF-16 one: test it first.
  if (StartsWith(bytes, "\xFF\xFE\0\0"sv)) return WideToUtf8(bytes.substr(4), 4, false);
  if (StartsWith(bytes, "\0\0\xFE\xFF"sv)) return WideToUtf8(bytes.substr(4), 4, true);
  if (StartsWith(bytes, "\xFF\xFE"sv)) return WideToUtf8(bytes.substr(2), 2, false);
  if (StartsWith(bytes, "\xFE\xFF"sv)) return WideToUtf8(bytes.substr(2), 2, true);
  return CleanUtf8(bytes);
}

}  // namespace

std::string IoUtil::ReadAllText(const std::string& path) {
  const File file(std::fopen(path.c_str(), "rb"));
  if (!file) Fail("cannot open file", path, errno);
  std::string bytes;
  char chunk[8192];
  std::size_t read = 0;
  while ((read = std::fread(chunk, 1, sizeof chunk, file.get())) > 0) bytes.append(chunk, read);
  if (std::ferror(file.get())) Fail("cannot read file", path, errno);
  return DecodeText(bytes);
}

void IoUtil::WriteAllText(const std::string& path, std::string_view text) {
  Engine::FileReplacement file(path);
  file.Write(text.data(), text.size());
  file.Commit();
}

// Handing the path back lets a caller prepare the folder inside the argument of a save call.
std::string IoUtil::MakeDirForFile(const std::string& path) {
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  if (!folder.empty()) MakeDir(folder.string());
  return path;
}

void IoUtil::CreateParentDir(const std::string& path) { MakeDirForFile(path); }

void IoUtil::MakeDir(const std::string& path) { std::filesystem::create_directories(path); }

}  // namespace PelkGame::IO
