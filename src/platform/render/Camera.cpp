/*
 * Turns the object's transform and the lens settings into one view-projection matrix, and projects
 * world points through that same matrix. Awake() registers the camera with the RenderWorld if the
 * runtime has one, and OnDestroy() takes it out again.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "platform/core/object/Transform.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/RenderWorld.h"

namespace Engine {

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  // Written as negated comparisons so that NaN is refused too. Equal planes would make the depth
  // terms divide by zero.
  if (!(nearPlane > 0.0f) || !(farPlane > nearPlane)) {
    throw std::invalid_argument("clip planes need 0 < near < far");
  }
  nearClip = nearPlane;
  farClip = farPlane;
}

std::array<float, 16> Camera::ViewProjection(float aspect) const {
  const Transform& view = GetTransform();
  const Vector3 eye = view.Position();
  // Degrees over 360 times pi is half the angle in radians: 60 degrees gives tan(30°) = 0.577, so
  // a focal scale of about 1.732.
  const float focal = 1.0f / std::tan(fieldOfView * std::numbers::pi_v<float> / 360.0f);
  // Together these map the near plane to z = -w and the far plane to z = w. At depth n the sum is
  // n(n - f) / (f - n) = -n.
  const float depthScale = (farClip + nearClip) / (farClip - nearClip);
  const float depthOffset = -2.0f * farClip * nearClip / (farClip - nearClip);
  // Each row of the matrix: a camera axis scaled, and the eye's offset along it.
  struct Row {
    Vector3 axis;
    float scale;
    float constant;
  };
  const Row rows[4] = {{view.Right().Normalized(), focal / aspect, 0.0f},
                       {view.Up().Normalized(), focal, 0.0f},
                       {view.Forward().Normalized(), depthScale, depthOffset},
                       {view.Forward().Normalized(), 1.0f, 0.0f}};
  std::array<float, 16> columns{};
  for (int row = 0; row < 4; ++row) {
    const Vector3 axis = rows[row].axis * rows[row].scale;
    columns[0 + row] = axis.x;
    columns[4 + row] = axis.y;
    columns[8 + row] = axis.z;
    // Subtracting the eye's own projection puts the eye at the origin of view space.
    columns[12 + row] = -Vector3::Dot(axis, eye) + rows[row].constant;
  }
  return columns;
}

Camera::ScreenPoint Camera::WorldToScreenPoint(Vector3 world, Vector2 screenSize) const {
  ScreenPoint point;
  // A screen of no size (a minimised window) shows nothing.
  if (!(screenSize.x > 0.0f && screenSize.y > 0.0f)) {
    point.position = screenSize * 0.5f;
    return point;
  }
  const std::array<float, 16> m = ViewProjection(screenSize.x / screenSize.y);
  const auto clip = [&](int row) {
    return m[0 + row] * world.x + m[4 + row] * world.y + m[8 + row] * world.z + m[12 + row];
  };
  point.depth = clip(3);
  point.inFront = point.depth > 0.0f;
  // Level with the eye, the division below would be by zero.
  if (point.depth == 0.0f) {
    point.position = screenSize * 0.5f;
    return point;
  }
  const float x = clip(0) / point.depth, y = clip(1) / point.depth;
  // Clip range -1..1 becomes 0..size: x = 0 on a screen 800 wide lands at 400.
  point.position = Vector2((x + 1.0f) * 0.5f * screenSize.x, (y + 1.0f) * 0.5f * screenSize.y);
  return point;
}

void Camera::Awake() {
  world = GetRuntime().FindSystem<RenderWorld>();
  if (world) world->Add(*this);
}

void Camera::OnDestroy() {
  if (world) world->Remove(*this);
}

}  // namespace Engine
