#pragma once

#include <memory>
#include <utility>

#include "platform/core/math/Color.h"
#include "platform/core/object/Component.h"
#include "platform/render/Material.h"

namespace Engine {

class RenderWorld;

// A perspective view from its object's position and rotation (looking along its forward axis).
// Before drawing it clears to its background colour, or, when it has a background material
// (a gradient background), draws that behind everything.
class Camera : public Component {
 public:
  // Vertical, in degrees.
  float FieldOfView() const { return fieldOfView; }
  void SetFieldOfView(float degrees) { fieldOfView = degrees; }
  float NearClipPlane() const { return nearClip; }
  float FarClipPlane() const { return farClip; }
  void SetClipPlanes(float nearPlane, float farPlane);

  Color BackgroundColor() const { return backgroundColor; }
  void SetBackgroundColor(Color value) { backgroundColor = value; }
  const std::shared_ptr<Material>& Background() const { return background; }
  void SetBackground(std::shared_ptr<Material> value) { background = std::move(value); }

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  float fieldOfView = 60.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Color backgroundColor = Color::Black();
  std::shared_ptr<Material> background;
  // Cleared by a RenderWorld that goes first.
  RenderWorld* world = nullptr;

  friend class RenderWorld;
};

}  // namespace Engine
