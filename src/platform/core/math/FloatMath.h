#pragma once

namespace Engine {

// Scalar helpers shared by the maths types and the game.
class FloatMath {
 public:
  static constexpr float pi = 3.14159265358979323846f;
  static constexpr float degToRad = pi / 180.0f;
  static constexpr float radToDeg = 180.0f / pi;

  static float Clamp(float value, float min, float max);
  static float Clamp01(float value);
  // Interpolates from a to b; the fraction is clamped to 0..1 first.
  static float Lerp(float a, float b, float t);
  // True when a and b differ by no more than a small tolerance relative to their size.
  static bool Approximately(float a, float b);
  // An angle in degrees brought into [0, 360).
  static float WrapDegrees(float degrees);
};

}  // namespace Engine
