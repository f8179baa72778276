/*
 * Builds, combines and takes apart rotations by converting to glm types and back. Euler composes
 * its axis turns in one fixed order and EulerAngles solves for that same order, so the two must
 * change together. AngleAxis, LookRotation and Normalized fall back to the identity when given no
 * usable length.
 */
#include "platform/core/math/Quaternion.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/math/FloatMath.h"

namespace Engine {
namespace {

// This constructor takes w first, while Quaternion keeps it last.
glm::quat ToGlm(Quaternion q) { return glm::quat(q.w, q.x, q.y, q.z); }
Quaternion FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }
glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
Vector3 FromGlm(const glm::vec3& v) { return {v.x, v.y, v.z}; }

// Past this, the pitch is treated as straight up or down and the roll folds into the yaw.
constexpr float gimbalLimit = 0.99999f;

}  // namespace

Quaternion Quaternion::Euler(Vector3 degrees) {
  return AngleAxis(degrees.y, Vector3::Up()) * AngleAxis(degrees.x, Vector3::Right()) *
         AngleAxis(degrees.z, Vector3::Forward());
}

Quaternion Quaternion::AngleAxis(float degrees, Vector3 axis) {
  const Vector3 unit = axis.Normalized();
  if (unit == Vector3::Zero()) return Identity();
  return FromGlm(glm::angleAxis(degrees * FloatMath::degToRad, ToGlm(unit)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  const Vector3 f = forward.Normalized();
  if (f == Vector3::Zero()) return Identity();
  Vector3 right = Vector3::Cross(up, f).Normalized();
  // An up parallel to forward leaves the roll open: take any axis across forward.
  if (right == Vector3::Zero()) {
    // The test picks an axis well away from f, so the cross product cannot vanish. For f = (0, 1,
    // 0) it takes Right, giving right = (0, 0, 1).
    right = Vector3::Cross(std::fabs(f.y) < 0.9f ? Vector3::Up() : Vector3::Right(), f).Normalized();
  }
  // Already of length 1, because f and right are perpendicular unit vectors.
  const Vector3 u = Vector3::Cross(f, right);
  glm::mat3 basis;
  basis[0] = ToGlm(right);
  basis[1] = ToGlm(u);
  basis[2] = ToGlm(f);
  return FromGlm(glm::normalize(glm::quat_cast(basis)));
}

Quaternion Quaternion::Slerp(Quaternion from, Quaternion to, float t) {
  glm::quat a = ToGlm(from);
  glm::quat b = ToGlm(to);
  // b and -b are the same rotation; the sign with a non-negative dot product lies on the shorter
  // arc.
  if (glm::dot(a, b) < 0.0f) b = -b;
  return FromGlm(glm::normalize(glm::slerp(a, b, FloatMath::Clamp01(t))));
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  // The absolute value treats q and -q as one rotation, and the cap keeps rounding from giving
  // acos a value above 1, which would yield NaN.
  const float d = std::fmin(std::fabs(Dot(a.Normalized(), b.Normalized())), 1.0f);
  return 2.0f * std::acos(d) * FloatMath::radToDeg;
}

Vector3 Quaternion::EulerAngles() const {
  // m[column][row] of R = Ry * Rx * Rz.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(ToGlm(*this)));
  // In this matrix the entry is minus the sine of the pitch.
  const float sinPitch = FloatMath::Clamp(-m[2][1], -1.0f, 1.0f);
  float pitch = std::asin(sinPitch);
  float yaw = 0.0f;
  float roll = 0.0f;
  if (std::fabs(sinPitch) < gimbalLimit) {
    yaw = std::atan2(m[2][0], m[2][2]);
    roll = std::atan2(m[0][1], m[1][1]);
  } else {
    pitch = sinPitch > 0.0f ? FloatMath::pi / 2.0f : -FloatMath::pi / 2.0f;
    // Yaw and roll now turn about the same line, so roll stays 0 and the first column gives the
    // whole turn as yaw.
    yaw = std::atan2(-m[0][2], m[0][0]);
  }
  return {FloatMath::WrapDegrees(pitch * FloatMath::radToDeg), FloatMath::WrapDegrees(yaw * FloatMath::radToDeg),
          FloatMath::WrapDegrees(roll * FloatMath::radToDeg)};
}

Quaternion Quaternion::Inverse() const { return FromGlm(glm::inverse(ToGlm(*this))); }

Quaternion Quaternion::Normalized() const {
  const float length = std::sqrt(Dot(*this, *this));
  if (length <= 0.0f) return Identity();
  return {x / length, y / length, z / length, w / length};
}

Quaternion operator*(Quaternion a, Quaternion b) { return FromGlm(ToGlm(a) * ToGlm(b)); }

Vector3 operator*(Quaternion rotation, Vector3 point) { return FromGlm(ToGlm(rotation) * ToGlm(point)); }

}  // namespace Engine
