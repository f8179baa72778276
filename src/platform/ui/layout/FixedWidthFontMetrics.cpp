#include "platform/ui/layout/FixedWidthFontMetrics.h"

#include <algorithm>
#include <cstddef>

namespace Engine::UI {

float FixedWidthFontMetrics::TextWidth(std::string_view, int size, std::string_view text) const {
  // Continuation bytes of UTF-8 are 10xxxxxx; every other byte starts a code point.
  const auto codePoints =
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u; });
  return static_cast<float>(codePoints) * advancePerSize * static_cast<float>(size);
}

float FixedWidthFontMetrics::LineHeight(std::string_view, int size) const {
  return lineHeightPerSize * static_cast<float>(size);
}

}  // namespace Engine::UI
