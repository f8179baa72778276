/*
 * Collects quads as indexed triangles, four vertices and six indices each, appended until Clear.
 */
#include "platform/ui/layout/UIMesh.h"

namespace Engine::UI {

void UIMesh::Clear() {
  vertices.clear();
  indices.clear();
}

void UIMesh::AddQuad(const std::array<Vector2, 4>& corners, Vector2 uvMin, Vector2 uvMax, Color color) {
  const auto first = static_cast<std::uint32_t>(vertices.size());
  vertices.push_back({corners[0], uvMin, color});
  vertices.push_back({corners[1], {uvMin.x, uvMax.y}, color});
  vertices.push_back({corners[2], uvMax, color});
  vertices.push_back({corners[3], {uvMax.x, uvMin.y}, color});
  // Two triangles share the diagonal between corners 0 and 2; a second quad gets 4, 5, 6, 6, 7, 4.
  for (std::uint32_t offset : {0u, 1u, 2u, 2u, 3u, 0u}) indices.push_back(first + offset);
}

}  // namespace Engine::UI
