/*
 * Computes easing values from one "in" formula per curve, deriving the "out" and "in-out" shapes
 * by mirroring it. Evaluate settles both ends first, resolves the ease to a known value, then
 * splits its number into a curve and a shape by division and remainder.
 */
#include "platform/tween/Easing.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math/FloatMath.h"

namespace Engine::Tween {

namespace {

constexpr float pi = FloatMath::pi;
// Robert Penner's overshoot for back curves: about 10% beyond the end.
constexpr float backOvershoot = 1.70158f;
constexpr float elasticPeriod = 2.0f * pi / 3.0f;

// The order here and in Shape must follow Ease from InSine on, three shapes to a curve, because
// Evaluate casts computed numbers to these types.
enum class Curve { Sine, Quad, Cubic, Quart, Quint, Expo, Circ, Back, Elastic, Bounce };
enum class Shape { In, Out, InOut };

constexpr int first_curved = static_cast<int>(Ease::InSine);
constexpr int last_curved = static_cast<int>(Ease::InOutBounce);

// Four parabolas that meet at 1, with low points at 0, 0.75, 0.9375 and 0.984375.
float BounceOut(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  if (t < 1.0f / d) return n * t * t;
  if (t < 2.0f / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The "in" form of each curve; out and in-out are made from it by symmetry.
float In(Curve curve, float t) {
  switch (curve) {
    case Curve::Sine: return 1.0f - std::cos(t * pi * 0.5f);
    case Curve::Quad: return t * t;
    case Curve::Cubic: return t * t * t;
    case Curve::Quart: return t * t * t * t;
    case Curve::Quint: return t * t * t * t * t;
    // The formula alone would give about 0.001 at 0, hence the explicit zero.
    case Curve::Expo: return t <= 0.0f ? 0.0f : std::exp2(10.0f * t - 10.0f);
    case Curve::Circ: return 1.0f - std::sqrt(std::max(0.0f, 1.0f - t * t));
    case Curve::Back: return (backOvershoot + 1.0f) * t * t * t - backOvershoot * t * t;
    case Curve::Elastic:
      if (t <= 0.0f) return 0.0f;
      if (t >= 1.0f) return 1.0f;
      return -std::exp2(10.0f * t - 10.0f) * std::sin((t * 10.0f - 10.75f) * elasticPeriod);
    case Curve::Bounce: return 1.0f - BounceOut(1.0f - t);
  }
  return t;
}

}  // namespace

Ease Easing::Resolve(Ease ease) {
  const int value = static_cast<int>(ease);
  if (value == static_cast<int>(Ease::Linear) || (value >= first_curved && value <= last_curved)) return ease;
  return defaultEase;
}

float Easing::Evaluate(Ease ease, float t) {
  // Written as a negation so that NaN also gives 0.
  if (!(t > 0.0f)) return 0.0f;
  if (t >= 1.0f) return 1.0f;
  const int value = static_cast<int>(Resolve(ease));
  if (value == static_cast<int>(Ease::Linear)) return t;
  // An offset of 7 from InSine gives curve 2, Cubic, and shape 1, Out.
  const auto curve = static_cast<Curve>((value - first_curved) / 3);
  switch (static_cast<Shape>((value - first_curved) % 3)) {
    case Shape::In: return In(curve, t);
    case Shape::Out: return 1.0f - In(curve, 1.0f - t);
    // Each half is the "in" curve at half size, the second one mirrored: for Quad, 0.25 gives
    // 0.125 and 0.75 gives 0.875.
    case Shape::InOut: return t < 0.5f ? In(curve, 2.0f * t) * 0.5f : 1.0f - In(curve, 2.0f - 2.0f * t) * 0.5f;
  }
  return t;
}

}  // namespace Engine::Tween
