/*
 * Builds and samples the random polyline of a shake. Building draws one direction, then keeps
 * turning roughly back on it, storing a scaled offset each time and a closing zero. Sampling gives
 * every leg the same share of the time and treats zero as the point before the first.
 */
#include "platform/tween/ShakePath.h"

#include <algorithm>
#include <cmath>

#include "platform/core/math/FloatMath.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/math/Random.h"

namespace Engine::Tween {

namespace {

// Fewer legs than this is not a shake.
constexpr int min_legs = 2;

Vector3 RandomDirection() {
  const float z = Random::Range(-1.0f, 1.0f);
  const float angle = Random::Range(0.0f, 360.0f) * FloatMath::degToRad;
  const float ring = std::sqrt(std::max(0.0f, 1.0f - z * z));
  return {ring * std::cos(angle), ring * std::sin(angle), z};
}

// Straight back from the last direction, turned about a random axis across it.
Vector3 NextDirection(Vector3 last, float randomness) {
  const Vector3 back = -last;
  Vector3 axis = Vector3::Cross(back, RandomDirection()).Normalized();
  // A zero cross product means the two were parallel. Right is reached only when back is itself
  // vertical, so the axis still lies across it.
  if (axis == Vector3::Zero()) axis = Vector3::Cross(back, Vector3::Up()).Normalized();
  if (axis == Vector3::Zero()) axis = Vector3::Right();
  const float turn = Random::Range(-randomness, randomness);
  return (Quaternion::AngleAxis(turn, axis) * back).Normalized();
}

}  // namespace

void ShakePath::Build(const Settings& settings, std::vector<Vector3>& points) {
  const int legs =
      std::max(min_legs, static_cast<int>(std::lround(static_cast<float>(settings.vibrato) * settings.duration)));
  points.clear();
  Vector3 direction = RandomDirection();
  for (int i = 0; i + 1 < legs; ++i) {
    // With 5 legs the fades are 1, 0.75, 0.5 and 0.25; having at least two legs keeps the divisor
    // above zero.
    const float fade = settings.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(legs - 1) : 1.0f;
    points.push_back(Vector3::Scale(direction, settings.strength) * fade);
    direction = NextDirection(direction, settings.randomness);
  }
  points.push_back(Vector3::Zero());
}

Vector3 ShakePath::Sample(const std::vector<Vector3>& points, float t) {
  if (points.empty()) return Vector3::Zero();
  const float along = FloatMath::Clamp01(t) * static_cast<float>(points.size());
  // At t = 1 the index would equal the size, so it is held on the last leg, with fraction 1.
  const auto leg = std::min(static_cast<std::size_t>(along), points.size() - 1);
  const Vector3 from = leg == 0 ? Vector3::Zero() : points[leg - 1];
  const float fraction = along - static_cast<float>(leg);
  return from + (points[leg] - from) * fraction;
}

}  // namespace Engine::Tween
