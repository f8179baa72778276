/*
 * Stores the minimum corner and a size, and derives the far corner and centre when asked, so
 * changing x or y moves the whole rectangle.
 */
#pragma once

#include "platform/core/math/Vector2.h"

namespace Engine::UI {

// An axis-aligned rectangle, y up: the minimum corner and the size.
struct Rect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;

  constexpr Rect() = default;
  constexpr Rect(float x, float y, float width, float height) : x(x), y(y), width(width), height(height) {}

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Edges included.
  constexpr bool Contains(Vector2 point) const {
    // A negative width or height matches no point, because the upper bound then falls below the
    // lower one.
    return point.x >= x && point.x <= x + width && point.y >= y && point.y <= y + height;
  }
  friend constexpr bool operator==(Rect a, Rect b) = default;
};

}  // namespace Engine::UI
