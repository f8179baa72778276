/*
 * Converts a colour to hue, saturation and value, changes one or both of the last two and converts
 * back, so the hue passes through untouched.
 */
#include "framework/toolkit/ColorToolkit.h"

#include <algorithm>
#include <cmath>

namespace PelkGame {
namespace {

struct Hsv {
  float h;
  float s;
  float v;
};

Hsv ToHsv(Engine::Color c) {
  const float max = std::max({c.r, c.g, c.b});
  const float min = std::min({c.r, c.g, c.b});
  const float delta = max - min;
  Hsv hsv{0.0f, max > 0.0f ? delta / max : 0.0f, max};
  // A grey returns here, before the divisions by delta, which would be by zero.
  if (delta <= 0.0f) return hsv;
  float sextant;
  if (max == c.r) {
    sextant = (c.g - c.b) / delta;
  } else if (max == c.g) {
    sextant = 2.0f + (c.b - c.r) / delta;
  } else {
    sextant = 4.0f + (c.r - c.g) / delta;
  }
  hsv.h = sextant / 6.0f;
  // With red as the maximum and more blue than green the sextant is negative: (1, 0, 0.5) gives
  // -0.5, so h is about -0.083 and wraps to 0.917.
  if (hsv.h < 0.0f) hsv.h += 1.0f;
  return hsv;
}

Engine::Color FromHsv(Hsv hsv) {
  if (hsv.s == 0.0f) return {hsv.v, hsv.v, hsv.v, 1.0f};
  const float scaled = hsv.h * 6.0f;
  const float sextant = std::floor(scaled);
  const float f = scaled - sextant;
  const float p = hsv.v * (1.0f - hsv.s);
  const float q = hsv.v * (1.0f - hsv.s * f);
  const float t = hsv.v * (1.0f - hsv.s * (1.0f - f));
  // The remainder takes a hue of exactly 1, sextant 6, back to case 0; a tiny negative hue can
  // round to 1 when it is wrapped.
  switch (static_cast<int>(sextant) % 6) {
    case 0: return {hsv.v, t, p, 1.0f};
    case 1: return {q, hsv.v, p, 1.0f};
    case 2: return {p, hsv.v, t, 1.0f};
    case 3: return {p, q, hsv.v, 1.0f};
    case 4: return {t, p, hsv.v, 1.0f};
    default: return {hsv.v, p, q, 1.0f};
  }
}

}  // namespace

Engine::Color ColorToolkit::GetNewColor(Engine::Color color, float sMul, float vMul) {
  const Hsv hsv = ToHsv(color);
  return FromHsv({hsv.h, hsv.s * sMul, hsv.v * vMul});
}

Engine::Color ColorToolkit::GetNewColorV(Engine::Color color, float v) {
  const Hsv hsv = ToHsv(color);
  return FromHsv({hsv.h, hsv.s, v});
}

}  // namespace PelkGame
