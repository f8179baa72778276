#pragma once

#include "platform/ui/layout/FontMetrics.h"

namespace Engine::UI {

// Every character (code point) advances the same fraction of the font size, whatever the font:
// a predictable stand-in for headless runs and tests.
class FixedWidthFontMetrics : public FontMetrics {
 public:
  explicit FixedWidthFontMetrics(float advancePerSize = 0.5f, float lineHeightPerSize = 1.0f)
      : advancePerSize(advancePerSize), lineHeightPerSize(lineHeightPerSize) {}

  float TextWidth(std::string_view font, int size, std::string_view text) const override;
  float LineHeight(std::string_view font, int size) const override;

 private:
  float advancePerSize;
  float lineHeightPerSize;
};

}  // namespace Engine::UI
