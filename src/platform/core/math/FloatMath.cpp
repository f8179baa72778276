#include "platform/core/math/FloatMath.h"

#include <algorithm>
#include <cmath>

namespace Engine {

float FloatMath::Clamp(float value, float min, float max) { return std::min(std::max(value, min), max); }

float FloatMath::Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

float FloatMath::Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

bool FloatMath::Approximately(float a, float b) {
  const float scale = std::max({1.0f, std::fabs(a), std::fabs(b)});
  return std::fabs(a - b) <= 1e-6f * scale;
}

float FloatMath::WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a value just below a multiple of 360 can round up to 360 itself.
  if (wrapped >= 360.0f) wrapped -= 360.0f;
  return wrapped == 0.0f ? 0.0f : wrapped;
}

}  // namespace Engine
