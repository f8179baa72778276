// Any text as a content URI, and any bytes as the path a URI is made from: ContentKey::PathOf reads
// back every path its encoding makes, and takes nothing but a URI of ours. The encoding is restated
// here from its contract (everything but letters, digits and "-._~" as %XX), as the oracle.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Require.h"
#include "platform/plugin/convert/ContentKey.h"

using Engine::Plugin::ContentKey;
using VexloFuzz::Require;

namespace {

std::string Encoded(std::string_view path) {
  static constexpr char digits[] = "0123456789ABCDEF";
  std::string text;
  for (const char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
                       byte == '-' || byte == '.' || byte == '_' || byte == '~';
    if (plain) {
      text += c;
    } else {
      text += '%';
      text += digits[byte >> 4];
      text += digits[byte & 15];
    }
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // The bytes as a URI: read back or refused, never more than one segment's worth of path.
  const std::optional<std::string> path = ContentKey::PathOf(bytes);
  if (path) {
    Require(bytes.starts_with(ContentKey::uri_prefix), "only our URIs are read");
    Require(path->size() <= bytes.size(), "decoding never lengthens");
    const std::string again = std::string(ContentKey::uri_prefix) + Encoded(*path) + "/" + "1-0000000000000000";
    Require(ContentKey::PathOf(again) == path, "a path read back reads back again");
  }
  const std::optional<std::string> other = ContentKey::PathOf("content://media/" + bytes);
  Require(!other, "another provider's URI is no path of ours");

  // The bytes as a path: the URI made of it gives it back whole.
  const std::string uri = std::string(ContentKey::uri_prefix) + Encoded(bytes) + "/3a-0123456789abcdef";
  Require(ContentKey::PathOf(uri) == bytes, "every path comes back from its URI");
  return 0;
}
