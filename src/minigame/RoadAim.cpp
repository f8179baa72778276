/*
 * Predicts an attach from the manager's current cells and gems, without changing anything.
 * StopCollects joins the two halves: StopPasses measures the distance to the road's end, and
 * FirstHit finds the gem straight ahead. NextGem ignores sideways position and so can name a gem
 * that FirstHit would pass by. The manager's cell list must not be empty when StopPasses runs.
 */
#include "minigame/RoadAim.h"

#include <cmath>

#include "minigame/GameManager.h"
#include "minigame/StairsCell.h"
#include "minigame/Target.h"
#include "minigame/TargetManager.h"
#include "platform/core/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace Pelk::Ombrin {

namespace {

struct Beam {
  Engine::Vector3 centre;
  Engine::Vector3 half;
};

bool BeamOf(const Target& target, Beam& beam) {
  const auto* collider = target.GetComponent<Engine::Collider>();
  if (!collider) return false;
  beam = {collider->WorldCenter(), collider->WorldHalfExtents()};
  return true;
}

}  // namespace

bool RoadAim::StopPasses(const GameManager& manager) {
  const StairsCell* latest = manager.lastAttachedCell.Get();
  const StairsCell* roadEnd = manager.cellList.back().Get();
  // Once the latest tread is itself the road's end, there is nothing left to join.
  if (!latest || !roadEnd || latest == roadEnd) return false;
  return Engine::Vector3::Distance(roadEnd->GetTransform().Position(), latest->GetTransform().Position()) <
         manager.attachDistance;
}

const Target* RoadAim::FirstHit(const GameManager& manager, Engine::Vector3 at) {
  const Engine::Vector3 box = manager.cellSize * 0.5f;
  const Target* first = nullptr;
  float firstZ = 0.0f;
  for (const Engine::Handle<Target>& held : manager.targetManager->targets) {
    const Target* target = held.Get();
    Beam beam;
    if (!target || !BeamOf(*target, beam)) continue;
    // With treads 2 wide and beams 0.3 wide, the limit across is 1 + 0.15 = 1.15; touching exactly
    // is no hit.
    const bool across =
        std::fabs(at.x - beam.centre.x) < box.x + beam.half.x && std::fabs(at.y - beam.centre.y) < box.y + beam.half.y;
    // For a tread at z = 0, the beam's centre must lie beyond 0.3 + 0.1 = 0.4.
    const bool ahead = beam.centre.z - beam.half.z > at.z + box.z;
    if (across && ahead && (!first || beam.centre.z < firstZ)) {
      first = target;
      firstZ = beam.centre.z;
    }
  }
  return first;
}

const Target* RoadAim::NextGem(const GameManager& manager, float z) {
  const float boxFront = z + manager.cellSize.z * 0.5f;
  const Target* next = nullptr;
  float nextZ = 0.0f;
  for (const Engine::Handle<Target>& held : manager.targetManager->targets) {
    const Target* target = held.Get();
    Beam beam;
    if (!target || !BeamOf(*target, beam) || beam.centre.z - beam.half.z <= boxFront) continue;
    if (!next || beam.centre.z < nextZ) {
      next = target;
      nextZ = beam.centre.z;
    }
  }
  return next;
}

bool RoadAim::StopCollects(const GameManager& manager, const Target& target) {
  return StopPasses(manager) && FirstHit(manager, manager.GetLastCellPosition()) == &target;
}

}  // namespace Pelk::Ombrin
