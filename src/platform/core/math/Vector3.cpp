/*
 * Holds the Vector3 operations that need a square root, a clamp or a cross product. Quaternion
 * relies on Normalized returning exactly zero for short vectors.
 */
#include "platform/core/math/Vector3.h"

#include <cmath>

#include "platform/core/math/FloatMath.h"

namespace Engine {
namespace {
constexpr float shortest = 1e-5f;
}

float Vector3::Length() const { return std::sqrt(SqrLength()); }

Vector3 Vector3::Normalized() const {
  const float length = Length();
  return length > shortest ? *this / length : Zero();
}

// Right crossed with Up gives Forward; swapping the arguments flips the sign.
Vector3 Vector3::Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

float Vector3::Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }

Vector3 Vector3::Lerp(Vector3 a, Vector3 b, float t) {
  const float f = FloatMath::Clamp01(t);
  return a + (b - a) * f;
}

}  // namespace Engine
