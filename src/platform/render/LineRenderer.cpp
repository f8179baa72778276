/*
 * Gives a line's points as world positions, replacing the caller's list, whose storage can be
 * reused between calls.
 */
#include "platform/render/LineRenderer.h"

#include "platform/core/object/Transform.h"

namespace Engine {

void LineRenderer::WorldPositions(std::vector<Vector3>& out) const {
  out.clear();
  const Transform& transform = GetTransform();
  for (const Vector3& point : positions) out.push_back(useWorldSpace ? point : transform.TransformPoint(point));
}

}  // namespace Engine
