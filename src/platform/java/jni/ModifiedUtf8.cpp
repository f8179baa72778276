/*
 * Converts by decoding one code point at a time with Next and writing it again with Append. The
 * two directions treat bad input differently: FromUtf8 throws at the first malformed character,
 * while ToUtf8 puts U+FFFD in its place and goes on. Next moves its position forward even when it
 * fails, which is what lets ToUtf8 continue and its loop end.
 */
#include "platform/java/jni/ModifiedUtf8.h"

#include <algorithm>
#include <optional>

#include "platform/java/JavaException.h"

namespace Engine::Java {

namespace {

constexpr char32_t replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Does not refuse surrogates: FromUtf8 relies on this to write each half of a pair as three bytes.
void Append(std::string& out, char32_t point) {
  if (point < 0x80) {
    out += static_cast<char>(point);
  } else if (point < 0x800) {
    out += static_cast<char>(0xC0 | (point >> 6));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else if (point < 0x10000) {
    out += static_cast<char>(0xE0 | (point >> 12));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (point >> 18));
    out += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (point & 0x3F));
  }
}

// One character from `text` at `at`, moving `at` past it. Allows what Java's modified UTF-8 holds
// (surrogates, the two-byte U+0000) only when `modified`; none when the bytes are no character.
std::optional<char32_t> Next(std::string_view text, std::size_t& at, bool modified) {
  // The caller must keep `at` below the text's size, as this reads without a check.
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  std::size_t length = 0;
  char32_t point = 0;
  // The smallest code point that needs this length. It refuses overlong forms: C1 81 decodes to
  // 0x41, which is below 0x80.
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, point = lead & 0x1F, least = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, point = lead & 0x0F, least = 0x800;
  } else if ((lead & 0xF8) == 0xF0 && !modified) {
    length = 4, point = lead & 0x07, least = 0x10000;
  } else {
    ++at;
    return std::nullopt;
  }
  if (text.size() - at < length) {
    at = text.size();
    return std::nullopt;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[at + i]);
    if (!IsContinuation(byte)) {
      // Stops on the offending byte rather than past it, since it may itself begin the next
      // character.
      at += i;
      return std::nullopt;
    }
    point = (point << 6) | (byte & 0x3F);
  }
  at += length;
  // C0 80 decodes to 0, which the overlong check below would otherwise refuse.
  const bool modifiedZero = modified && length == 2 && point == 0;
  const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  if ((point < least && !modifiedZero) || point > 0x10FFFF || (surrogate && !modified)) return std::nullopt;
  return point;
}

bool IsHighSurrogate(char32_t point) { return point >= 0xD800 && point <= 0xDBFF; }
bool IsLowSurrogate(char32_t point) { return point >= 0xDC00 && point <= 0xDFFF; }

}  // namespace

bool ModifiedUtf8::IsPlain(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte != 0 && byte < 0x80;
  });
}

std::string ModifiedUtf8::FromUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 2);
  for (std::size_t at = 0; at < text.size();) {
    // Next moves `at` even on failure, so the start is kept for the message.
    const std::size_t start = at;
    const std::optional<char32_t> point = Next(text, at, false);
    if (!point) throw JavaException("text is not UTF-8 (byte " + std::to_string(start) + ")");
    if (*point == 0) {
      out += "\xC0\x80";
    } else if (*point >= 0x10000) {
      // U+1F600 gives offset 0xF600: the upper ten bits, 0x3D, make D83D and the lower ten, 0x200,
      // make DE00.
      const char32_t offset = *point - 0x10000;
      Append(out, 0xD800 + (offset >> 10));
      Append(out, 0xDC00 + (offset & 0x3FF));
    } else {
      Append(out, *point);
    }
  }
  return out;
}

std::string ModifiedUtf8::ToUtf8(std::string_view modified) {
  std::string out;
  out.reserve(modified.size());
  for (std::size_t at = 0; at < modified.size();) {
    const std::optional<char32_t> point = Next(modified, at, true);
    if (!point) {
      Append(out, replacement);
    } else if (IsHighSurrogate(*point)) {
      // Looks ahead on a copy, so that when no low surrogate follows, only the high one is
      // replaced and the next character is decoded again on its own.
      std::size_t after = at;
      const std::optional<char32_t> low = after < modified.size() ? Next(modified, after, true) : std::nullopt;
      if (low && IsLowSurrogate(*low)) {
        Append(out, 0x10000 + ((*point - 0xD800) << 10) + (*low - 0xDC00));
        at = after;
      } else {
        Append(out, replacement);
      }
    } else if (IsLowSurrogate(*point)) {
      Append(out, replacement);
    } else {
      Append(out, *point);
    }
  }
  return out;
}

}  // namespace Engine::Java
