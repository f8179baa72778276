#pragma once

#include <string_view>

namespace Engine::UI {

// How big text is, in canvas units at a font size, so labels can wrap and fit without a
// renderer. The desktop backend measures with its font library; tests use a fixed-width stand-in.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;

  // The advance of a run of UTF-8 text on one line.
  virtual float TextWidth(std::string_view font, int size, std::string_view text) const = 0;
  // The distance from one line's top to the next's.
  virtual float LineHeight(std::string_view font, int size) const = 0;
};

}  // namespace Engine::UI
