#pragma once

#include "platform/core/math/Vector3.h"

namespace Engine {

// A rotation. Euler angles are in degrees and follow the engine's convention: a rotation of
// (x, y, z) turns first by z about the forward axis, then by x about the right axis, then by y
// about the up axis. Positive angles turn y toward z about x, z toward x about y, x toward y about z.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x, float y, float z, float w) : x(x), y(y), z(z), w(w) {}

  static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
  static Quaternion Euler(Vector3 degrees);
  static Quaternion Euler(float x, float y, float z) { return Euler(Vector3(x, y, z)); }
  static Quaternion AngleAxis(float degrees, Vector3 axis);
  // The rotation whose forward axis points along forward and whose up axis leans toward up.
  // A zero forward gives the identity.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::Up());
  // Spherical interpolation along the shorter arc; t is clamped to 0..1.
  static Quaternion Slerp(Quaternion from, Quaternion to, float t);
  // The angle in degrees between two rotations.
  static float Angle(Quaternion a, Quaternion b);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // Each angle in [0, 360).
  Vector3 EulerAngles() const;
  Quaternion Inverse() const;
  Quaternion Normalized() const;

  // a * b turns by b first, then by a.
  friend Quaternion operator*(Quaternion a, Quaternion b);
  friend Vector3 operator*(Quaternion rotation, Vector3 point);
  friend constexpr bool operator==(Quaternion a, Quaternion b) = default;
};

}  // namespace Engine
