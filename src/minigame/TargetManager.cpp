/*
 * Creates gems along the road, finds the one a tread's box would meet, and takes gems off the
 * list. The targets list is the shared record: CreateTargets appends to it, RemoveTarget erases
 * from it, and the round's judgement and end panel read it.
 */
#include "minigame/TargetManager.h"

#include <algorithm>
#include <stdexcept>

#include "minigame/StairsCell.h"
#include "minigame/Target.h"
#include "platform/core/math/Random.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace Pelk::Ombrin {

void TargetManager::CreateTargets(int count, int cellCountPerDistance, float cellSize) {
  for (int i = 0; i < count; ++i) {
    Engine::GameObject& made = template_target.Instantiate(GetGameObject().GetScene());
    targets.emplace_back(made.GetComponent<Target>());
    const Engine::Vector2 r = Engine::Random::InsideUnitCircle();
    made.GetTransform().SetPosition(Engine::Vector3(r.x * createOffset.x, r.y * createOffset.y, currentZPos));
    // The position carries over between calls, so batches follow on: from z 10, with 3 cells of
    // size 2 between gems, three gems stand at 10, 16 and 22 and the next batch starts at 28.
    currentZPos += static_cast<float>(cellCountPerDistance) * cellSize;
  }
}

Target* TargetManager::GetTarget(int cellIndex, const StairsCell& cell, Engine::Vector3 boxSize) const {
  static_cast<void>(cellIndex);
  auto* physics = GetRuntime().FindSystem<Engine::PhysicsWorld>();
  if (!physics) throw std::logic_error("targets are found with the runtime's PhysicsWorld");
  const Engine::Transform& place = cell.GetTransform();
  Engine::RaycastHit hit;
  if (!physics->BoxCast(place.Position(), boxSize * 0.5f, place.Forward(), hit, place.Rotation())) return nullptr;
  Engine::Collider* collider = hit.collider.Get();
  return collider ? collider->GetComponent<Target>() : nullptr;
}

void TargetManager::RemoveTarget(const Target& target) {
  const auto found = std::find_if(targets.begin(), targets.end(),
                                  [&target](const Engine::Handle<Target>& held) { return held.Get() == &target; });
  // Only the handle leaves the list; the gem's object is not destroyed here.
  if (found != targets.end()) targets.erase(found);
}

}  // namespace Pelk::Ombrin
