#pragma once

#include <utility>
#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector3.h"
#include "platform/render/Renderer.h"

namespace Engine {

// A strip through its points, of one width and colour. Points are world positions, or positions
// relative to the object (moving and turning with it) when world space is off.
class LineRenderer : public Renderer {
 public:
  const std::vector<Vector3>& Positions() const { return positions; }
  void SetPositions(std::vector<Vector3> values) { positions = std::move(values); }
  // The points in world space, whatever the setting.
  void WorldPositions(std::vector<Vector3>& out) const;

  float Width() const { return width; }
  void SetWidth(float value) { width = value; }
  Color GetColor() const { return color; }
  void SetColor(Color value) { color = value; }
  bool UseWorldSpace() const { return useWorldSpace; }
  void SetUseWorldSpace(bool value) { useWorldSpace = value; }

 private:
  std::vector<Vector3> positions;
  float width = 0.1f;
  Color color = Color::White();
  bool useWorldSpace = true;
};

}  // namespace Engine
