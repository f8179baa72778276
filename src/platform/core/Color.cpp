/*
 * Blends two colours linearly, with t held to 0..1.
 */
#include "Color.h"

#include "FloatMath.h"

namespace Engine {

Color Color::Lerp(Color from, Color to, float t) { return from + (to - from) * FloatMath::Clamp01(t); }

}  // namespace Engine
