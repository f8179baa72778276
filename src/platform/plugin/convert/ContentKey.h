#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine::Plugin {

// Names a picked song by what it holds, the way a content URI names a picked item:
// "content://vexlo/<percent-encoded path>/<key>". The key is the file's size and the XXH3 64-bit hash
// (seed 0) of its whole content, both in lower-case hex, joined by "-" ("3a2f1c-9e3779b97f4a7c15").
// The level cache is keyed by it, so the hash must never change: another one orphans every cache.
// The path is encoded as one segment (everything but letters, digits and "-._~" as %XX), so the last
// segment is always the key, a safe file name, and the path can be read back.
class ContentKey {
 public:
  static constexpr std::string_view uri_prefix = "content://vexlo/";

  // The key of the file's bytes. Throws std::filesystem::filesystem_error when it cannot be read.
  static std::string OfFile(const std::string& path);
  static std::string OfBytes(std::span<const std::byte> bytes);

  // The content URI of the file at `path`; throws as OfFile.
  static std::string UriOf(const std::string& path);
  // The path a content URI of ours was made from; none for any other text.
  static std::optional<std::string> PathOf(std::string_view uri);
};

}  // namespace Engine::Plugin
