/*
 * Judges from plain values whether a round can go on. Read copies the manager's live state into a
 * Road, and Judge looks at that Road alone, so it can be run on hand-made values without a scene.
 * Read dereferences the last attached cell and the back of the cell list, so both must exist
 * before it is called.
 */
#include "minigame/RoundJudge.h"

#include <algorithm>

#include "minigame/GameManager.h"
#include "minigame/StairsCell.h"
#include "minigame/Target.h"
#include "minigame/TargetManager.h"
#include "platform/core/object/GameObject.h"
#include "platform/physics/Collider.h"

namespace Pelk::Ombrin {

namespace {

// The nearest the sweep from a to b comes to p.
float NearestOnSweep(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 p) {
  const Engine::Vector3 along = b - a;
  const float length = along.SqrLength();
  // The clamp keeps the nearest point on the segment itself, and a sweep of no length falls back
  // to a instead of dividing by zero.
  const float t = length > 0.0f ? std::clamp(Engine::Vector3::Dot(p - a, along) / length, 0.0f, 1.0f) : 0.0f;
  return Engine::Vector3::Distance(a + along * t, p);
}

}  // namespace

RoundJudge::State RoundJudge::Judge(const Road& road) {
  if (road.targetBacks.empty()) return State::Complete;
  const bool latestCanPass = !road.latestIsRoadEnd && road.latestSweeping &&
                             NearestOnSweep(road.sweepFrom, road.sweepTo, road.roadEnd) < road.attachDistance;
  // With the latest tread at z 4, cells 1 deep, the road's end at z 3 and an attach distance of
  // 1.5, the next tread would be 2 ahead and cannot pass.
  const float nextZ = road.latest.z + road.cellSize.z;
  const bool nextCanPass = nextZ - road.roadEnd.z < road.attachDistance;
  if (!latestCanPass && !nextCanPass) return State::Blocked;
  const float nearestZ = latestCanPass ? road.latest.z : nextZ;
  // Positions are centres, so half a cell is added: a tread at z 4 with depth 1 has its front at
  // 4.5, and a gem whose back is exactly there does not count as ahead.
  const float boxFront = nearestZ + road.cellSize.z * 0.5f;
  const bool anyAhead =
      std::any_of(road.targetBacks.begin(), road.targetBacks.end(), [boxFront](float back) { return back > boxFront; });
  return anyAhead ? State::Playing : State::Blocked;
}

void RoundJudge::Read(const GameManager& manager, Road& road) {
  const StairsCell& latest = *manager.lastAttachedCell;
  const StairsCell& roadEnd = *manager.cellList.back();
  road.roadEnd = roadEnd.GetTransform().Position();
  road.latest = latest.GetTransform().Position();
  road.latestIsRoadEnd = &latest == &roadEnd;
  road.latestSweeping = latest.moveTween.IsActive();
  road.sweepFrom = latest.from;
  road.sweepTo = latest.to;
  road.cellSize = manager.cellSize;
  road.attachDistance = manager.attachDistance;
  road.targetBacks.clear();
  for (const Engine::Handle<Target>& held : manager.targetManager->targets) {
    const Target* target = held.Get();
    if (!target) continue;
    const auto* collider = target->GetComponent<Engine::Collider>();
    if (!collider) continue;
    road.targetBacks.push_back(collider->WorldCenter().z - collider->WorldHalfExtents().z);
  }
}

}  // namespace Pelk::Ombrin
