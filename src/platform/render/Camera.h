#pragma once

#include <array>
#include <memory>
#include <utility>

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"
#include "platform/render/Material.h"

namespace Engine {

class RenderWorld;

// A perspective view from its object's position and rotation (looking along its forward axis).
// Before drawing it clears to its background colour, or, when it has a background material
// (a gradient background), draws that behind everything.
class Camera : public Component {
 public:
  // Where a world point shows on a screen: counted from the screen's bottom left, y up, in the
  // units its size was given in (pixels, or canvas units of a canvas covering the screen).
  struct ScreenPoint {
    Vector2 position;
    // Along the view direction, in world units from the eye.
    float depth = 0.0f;
    // Behind the eye the position is that of the point mirrored through the eye; level with it,
    // the screen's centre.
    bool inFront = false;
  };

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

  // The view and projection in one, for a screen of that width over height, by columns (as
  // OpenGL takes it): clip space has x right, y up, w the depth along the view, z -w..w between
  // the clip planes.
  std::array<float, 16> ViewProjection(float aspect) const;
  // Through the same view and projection, so a point lands where the backend draws it. On a
  // screen of no width or height nothing is in front.
  ScreenPoint WorldToScreenPoint(Vector3 world, Vector2 screenSize) const;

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
