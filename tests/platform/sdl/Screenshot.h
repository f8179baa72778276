#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/core/math/Color.h"
#include "platform/ui/layout/Rect.h"

struct SDL_Surface;

namespace VexloTest {

// A saved screenshot of a test window (1280 × 720 unless the test chose another size) as RGBA rows
// from the top, read with y counted from the bottom as the interface's layout counts it.
class Screenshot {
 public:
  static constexpr int width = 1280;
  static constexpr int height = 720;

  explicit Screenshot(const std::string& file);
  ~Screenshot();
  Screenshot(const Screenshot&) = delete;
  Screenshot& operator=(const Screenshot&) = delete;

  // Of the 1280 × 720 window.
  bool IsWindowSized() const;
  bool IsSized(int w, int h) const;
  // The image's size; 0 when it could not be read.
  int Width() const;
  int Height() const;
  const std::uint8_t* At(int x, int y) const;
  void ExpectPixel(int x, int y, Engine::Color expected, int tolerance = 3) const;
  template <class Test>
  int Count(Engine::UI::Rect r, Test test) const {
    int count = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
      for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) count += test(At(x, y)) ? 1 : 0;
    }
    return count;
  }

 private:
  SDL_Surface* image = nullptr;
};

}  // namespace VexloTest
