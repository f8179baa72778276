#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/math/Vector2.h"

namespace Engine::UI {

// The triangles of one graphic, in screen pixels, as the backend draws them.
class UIMesh {
 public:
  struct Vertex {
    Vector2 position;
    Vector2 uv;
    Color color;
  };

  void Clear();
  // Corners in the order bottom left, top left, top right, bottom right, with the texture
  // coordinates of the bottom-left and top-right corners.
  void AddQuad(const std::array<Vector2, 4>& corners, Vector2 uvMin, Vector2 uvMax, Color color);

  const std::vector<Vertex>& Vertices() const { return vertices; }
  const std::vector<std::uint32_t>& Indices() const { return indices; }
  bool Empty() const { return vertices.empty(); }

 private:
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
};

}  // namespace Engine::UI
