#include "play/hud/ScreenSpot.h"

namespace Pelk::Vexlo {

bool ScreenSpot::Place(Engine::GameObject& label, const Engine::UI::RectTransform& area, const Engine::Camera& camera,
                       Engine::Vector3 world) {
  auto* rect = label.GetComponent<Engine::UI::RectTransform>();
  if (!rect) return false;
  // The area as last laid out, in canvas units; none before the first layout.
  const Engine::Vector2 size = area.GetRect().Size();
  if (!(size.x > 0.0f && size.y > 0.0f)) return false;
  const Engine::Camera::ScreenPoint point = camera.WorldToScreenPoint(world, size);
  if (!point.inFront) return false;
  rect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
  rect->SetAnchoredPosition(point.position);
  return true;
}

}  // namespace Pelk::Vexlo
