/*
 * Blends colours linearly: a quarter from black to white is grey 0.25.
 */
#include "platform/core/math/Color.h"

#include "platform/core/math/FloatMath.h"

namespace Engine {

Color Color::Lerp(Color from, Color to, float t) { return from + (to - from) * FloatMath::Clamp01(t); }

}  // namespace Engine
