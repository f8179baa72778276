/*
 * Keeps a screen-space mesh behind a dirty flag: a colour change raises it, and Rebuild refills
 * the mesh through OnPopulateMesh. Tint and group alpha stay outside the mesh, so changing them
 * needs no rebuild.
 */
#include "platform/ui/widgets/Graphic.h"

#include <stdexcept>

#include "platform/core/object/GameObject.h"
#include "platform/ui/layout/CanvasGroup.h"

namespace Engine::UI {

void Graphic::SetColor(Color value) {
  if (value == color) return;
  color = value;
  SetVerticesDirty();
}

Color Graphic::DrawMultiplier() const {
  Color multiplier = tint;
  multiplier.a *= CanvasGroup::CombinedAlpha(GetGameObject());
  return multiplier;
}

Color Graphic::EffectiveColor() const { return Multiply(color, DrawMultiplier()); }

RectTransform& Graphic::GetRectTransform() const {
  auto* rectTransform = GetComponent<RectTransform>();
  if (!rectTransform) throw std::logic_error("a graphic's rectangle transform was removed");
  return *rectTransform;
}

bool Graphic::HitsScreenPoint(Vector2 screen) const { return GetRectTransform().ContainsScreenPoint(screen); }

void Graphic::Rebuild() {
  if (!verticesDirty) return;
  // Lowered before filling, so a request made during OnPopulateMesh survives until the next
  // Rebuild.
  verticesDirty = false;
  mesh.Clear();
  OnPopulateMesh(mesh);
}

void Graphic::Awake() {
  if (!GetComponent<RectTransform>()) GetGameObject().AddComponent<RectTransform>();
}

void Graphic::OnPopulateMesh(UIMesh& target) {
  // Takes the plain colour, not EffectiveColor: the backend applies DrawMultiplier itself, and
  // tint and alpha would otherwise count twice.
  target.AddQuad(ScreenQuad(GetRectTransform().GetRect()), {0.0f, 0.0f}, {1.0f, 1.0f}, color);
}

std::array<Vector2, 4> Graphic::ScreenQuad(const Rect& local) const {
  const RectPlacement& placement = GetRectTransform().Placement();
  return {placement.ToScreen(local.Min()), placement.ToScreen({local.x, local.y + local.height}),
          placement.ToScreen(local.Max()), placement.ToScreen({local.x + local.width, local.y})};
}

}  // namespace Engine::UI
