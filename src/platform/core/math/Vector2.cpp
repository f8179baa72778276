/*
 * Holds the Vector2 operations that need a square root or a clamp; Normalized and Distance both
 * build on Length.
 */
#include "platform/core/math/Vector2.h"

#include <cmath>

#include "platform/core/math/FloatMath.h"

namespace Engine {
namespace {
constexpr float shortest = 1e-5f;
}

float Vector2::Length() const { return std::sqrt(SqrLength()); }

Vector2 Vector2::Normalized() const {
  const float length = Length();
  // Dividing by a zero length would give NaN; lengths up to 1e-5 count as zero too.
  return length > shortest ? *this / length : Zero();
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) {
  const float f = FloatMath::Clamp01(t);
  return a + (b - a) * f;
}

}  // namespace Engine
