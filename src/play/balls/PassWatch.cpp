/*
 * Reports each splitable ball that gets past the figure unsplit as one Miss. Every pass scans the
 * active scene's root objects, and missed remembers the balls already reported, since they fly on
 * for a while.
 */
#include "play/balls/PassWatch.h"

#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "play/run/RunEvt.h"

namespace Pelk::Vexlo {

void PassWatch::LateUpdate() {
  if (!figure) return;
  // Handles of destroyed balls are dropped, which keeps the search in Passed short.
  std::erase_if(missed, [](const Engine::Handle<CellBall>& ball) { return !ball.Get(); });
  const float figureZ = figure->GetTransform().Position().z;
  Engine::Scene& scene = GetRuntime().ActiveScene();
  for (std::size_t i = 0; i < scene.RootCount(); ++i) {
    Engine::GameObject& object = scene.GetRoot(i);
    if (!object.CompareTag("CellBall") || Engine::Runtime::IsBeingDestroyed(object)) continue;
    auto* ball = object.GetComponent<CellBall>();
    if (!ball || !ball->IsSplitable()) continue;
    const Engine::Vector3 position = ball->GetTransform().Position();
    // With the figure at z 0 and a reach of 0.5, a ball counts once it is below -0.5.
    if (position.z >= figureZ - reach || Passed(*ball)) continue;
    missed.emplace_back(*ball);
    RunEvt::Dispatch(RunEvt::Kind::Miss, Engine::Vector3(position.x, position.y, figureZ));
  }
}

bool PassWatch::Passed(const CellBall& ball) const {
  for (const Engine::Handle<CellBall>& known : missed) {
    if (known.Get() == &ball) return true;
  }
  return false;
}

}  // namespace Pelk::Vexlo
