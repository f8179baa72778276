#pragma once

#include "platform/core/math/Vector3.h"
#include "platform/core/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/layout/RectTransform.h"

namespace Pelk::Vexlo {

// Where a point of the world shows on the interface.
class ScreenSpot {
 public:
  // Anchors `label` (a rectangle under `area`, an area covering the canvas) at the bottom left
  // and moves it to where `world` shows through `camera`. False, and the label left where it is,
  // before the area's first layout or for a point behind the camera.
  static bool Place(Engine::GameObject& label, const Engine::UI::RectTransform& area, const Engine::Camera& camera,
                    Engine::Vector3 world);
};

}  // namespace Pelk::Vexlo
