#include "platform/render/Camera.h"

#include <stdexcept>

#include "platform/core/runtime/Runtime.h"
#include "platform/render/RenderWorld.h"

namespace Engine {

void Camera::SetClipPlanes(float nearPlane, float farPlane) {
  if (!(nearPlane > 0.0f) || !(farPlane > nearPlane)) {
    throw std::invalid_argument("clip planes need 0 < near < far");
  }
  nearClip = nearPlane;
  farClip = farPlane;
}

void Camera::Awake() {
  world = GetRuntime().FindSystem<RenderWorld>();
  if (world) world->Add(*this);
}

void Camera::OnDestroy() {
  if (world) world->Remove(*this);
}

}  // namespace Engine
