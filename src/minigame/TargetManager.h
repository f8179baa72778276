#pragma once

#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/core/object/ObjectTemplate.h"

namespace Pelk::Ombrin {

class StairsCell;
class Target;

// Scatters the gems ahead along the road and finds the one ahead of a tread.
class TargetManager : public Engine::Component {
 public:
  // count times: a target from template_target at a random point of the createOffset ellipse
  // across the road, at currentZPos, which then moves on by cellCountPerDistance cells.
  void CreateTargets(int count, int cellCountPerDistance, float cellSize);
  // The target on the first collider that a box of half boxSize, turned as the cell, meets when
  // swept from the cell along its forward direction without a length limit; null when it meets
  // nothing or an object without a Target. cellIndex is not used. Needs the runtime's
  // PhysicsWorld.
  Target* GetTarget(int cellIndex, const StairsCell& cell, Engine::Vector3 boxSize) const;
  // Takes it off targets when it is there.
  void RemoveTarget(const Target& target);

  float CurrentZPos() const { return currentZPos; }
  void SetCurrentZPos(float value) { currentZPos = value; }

  Engine::ObjectTemplate template_target;
  // Half-width and half-height of the area the targets are scattered in.
  Engine::Vector2 createOffset;
  std::vector<Engine::Handle<Target>> targets;

 private:
  float currentZPos = 0.0f;
};

}  // namespace Pelk::Ombrin
