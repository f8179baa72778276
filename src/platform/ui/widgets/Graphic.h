#pragma once

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector2.h"
#include "platform/core/object/Component.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/UIMesh.h"

namespace Engine::UI {

// Something drawn in its rectangle: the base of images and text. It brings a rectangle transform
// along when its object has none. The mesh is rebuilt before drawing whenever the geometry was
// asked for again (a colour, size or placement change); the backend draws the mesh with the
// graphic's material and multiplies each vertex colour by DrawMultiplier.
//
// A pointer target receives pointer events over its rectangle; the topmost one under a pointer
// wins. A graphic that is disabled, or whose object is inactive, is neither drawn nor hit.
class Graphic : public Component {
 public:
  // The graphic's own colour; the tween facility animates it through this pair.
  Color GetColor() const { return color; }
  void SetColor(Color value);
  bool IsRaycastTarget() const { return raycastTarget; }
  void SetRaycastTarget(bool value) { raycastTarget = value; }
  // The colour a selectable lays over the graphic for its state (hover, press, disabled).
  Color Tint() const { return tint; }
  void SetTint(Color value) { tint = value; }

  // Tint times the alpha of the canvas groups above: what the backend multiplies the mesh by.
  Color DrawMultiplier() const;
  // The colour as it reaches the screen: colour times tint, alpha times the canvas groups.
  Color EffectiveColor() const;

  RectTransform& GetRectTransform() const;
  // Whether a pointer at this screen point hits the graphic (its rectangle by default).
  virtual bool HitsScreenPoint(Vector2 screen) const;

  // Requests that the next draw rebuilds the mesh, or refreshes the material.
  virtual void SetVerticesDirty() { verticesDirty = true; }
  virtual void SetMaterialDirty() { materialDirty = true; }
  bool IsMaterialDirty() const { return materialDirty; }
  // The backend has taken the new material.
  void ClearMaterialDirty() { materialDirty = false; }

  // Rebuilds the mesh when asked for; called by the draw preparation.
  void Rebuild();
  const UIMesh& Mesh() const { return mesh; }

  static Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

 protected:
  void Awake() override;
  // Fills the (already cleared) mesh; by default one quad over the rectangle in the colour.
  virtual void OnPopulateMesh(UIMesh& target);
  // The corners of a rectangle given in the own coordinates, on the screen, in quad order.
  std::array<Vector2, 4> ScreenQuad(const Rect& local) const;

 private:
  Color color = Color::White();
  Color tint = Color::White();
  bool raycastTarget = true;
  bool verticesDirty = true;
  bool materialDirty = true;
  UIMesh mesh;
};

}  // namespace Engine::UI
