#pragma once

#include <cmath>

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"

namespace Engine::Tween {

// Up to four floats: what a tween moves, whatever its type (a float, a 2- or 3-vector, a colour).
struct TweenValue {
  float v[4] = {0.0f, 0.0f, 0.0f, 0.0f};

  static TweenValue Of(float value) { return {{value, 0.0f, 0.0f, 0.0f}}; }
  static TweenValue Of(Vector2 value) { return {{value.x, value.y, 0.0f, 0.0f}}; }
  static TweenValue Of(Vector3 value) { return {{value.x, value.y, value.z, 0.0f}}; }
  static TweenValue Of(Color value) { return {{value.r, value.g, value.b, value.a}}; }

  template <class T>
  T As() const;

  // Not clamped: back and elastic curves overshoot.
  static TweenValue Lerp(const TweenValue& from, const TweenValue& to, float fraction) {
    TweenValue result;
    for (int i = 0; i < 4; ++i) result.v[i] = from.v[i] + (to.v[i] - from.v[i]) * fraction;
    return result;
  }
  TweenValue Rounded() const { return {{std::round(v[0]), std::round(v[1]), std::round(v[2]), std::round(v[3])}}; }
};

template <>
inline float TweenValue::As<float>() const {
  return v[0];
}
template <>
inline Vector2 TweenValue::As<Vector2>() const {
  return {v[0], v[1]};
}
template <>
inline Vector3 TweenValue::As<Vector3>() const {
  return {v[0], v[1], v[2]};
}
template <>
inline Color TweenValue::As<Color>() const {
  return {v[0], v[1], v[2], v[3]};
}

}  // namespace Engine::Tween
