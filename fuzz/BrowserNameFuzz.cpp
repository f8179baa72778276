// Any bytes as a file name in the song browser: SongBrowser::Printable must give well-formed UTF-8
// without control characters, and leave a name that already is so as it is. Well-formed is checked
// here by Unicode's table of well-formed byte sequences, written independently of the code under test.
#include <cstddef>
#include <cstdint>
#include <string>

#include "Require.h"
#include "platform/plugin/picker/SongBrowser.h"

using VexloFuzz::Require;

namespace {

// The length of the well-formed sequence at `i` (Unicode 15, table 3-7), or 0.
std::size_t WellFormedAt(const std::string& text, std::size_t i) {
  const auto at = [&](std::size_t k) { return k < text.size() ? static_cast<unsigned char>(text[k]) : 0x100u; };
  const unsigned b0 = at(i);
  const auto in = [](unsigned b, unsigned low, unsigned high) { return b >= low && b <= high; };
  if (b0 <= 0x7F) return 1;
  if (in(b0, 0xC2, 0xDF)) return in(at(i + 1), 0x80, 0xBF) ? 2 : 0;
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    const unsigned low = b0 == 0xE0 ? 0xA0 : 0x80;
    const unsigned high = b0 == 0xED ? 0x9F : 0xBF;
    return in(at(i + 1), low, high) && in(at(i + 2), 0x80, 0xBF) ? 3 : 0;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    const unsigned low = b0 == 0xF0 ? 0x90 : 0x80;
    const unsigned high = b0 == 0xF4 ? 0x8F : 0xBF;
    return in(at(i + 1), low, high) && in(at(i + 2), 0x80, 0xBF) && in(at(i + 3), 0x80, 0xBF) ? 4 : 0;
  }
  return 0;
}

// Well-formed, and no C0 or C1 control character nor DEL.
bool Clean(const std::string& text) {
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t length = WellFormedAt(text, i);
    if (length == 0) return false;
    const auto b0 = static_cast<unsigned char>(text[i]);
    const auto b1 = length > 1 ? static_cast<unsigned char>(text[i + 1]) : 0;
    if (b0 < 0x20 || b0 == 0x7F || (b0 == 0xC2 && b1 < 0xA0)) return false;
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string name(reinterpret_cast<const char*>(data), size);
  const std::string shown = Engine::Plugin::SongBrowser::Printable(name);
  Require(Clean(shown), "a shown name is well-formed UTF-8 without control characters");
  Require(shown.size() <= name.size(), "nothing is added");
  if (Clean(name)) Require(shown == name, "a clean name is shown as it is");
  Require(Engine::Plugin::SongBrowser::Printable(shown) == shown, "a shown name shows as itself");
  return 0;
}
