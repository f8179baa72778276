/*
 * Tracks the obstacles overlapping the figure's trigger: an enter adds the ball to the list and
 * dispatches a hit, an exit takes it out, and the touching test asks whether a listed ball still
 * exists.
 */
#include "play/figure/FigureContact.h"

#include <algorithm>

#include "platform/core/object/GameObject.h"
#include "platform/physics/Collider.h"
#include "play/run/RunEvt.h"

namespace Pelk::Vexlo {

bool FigureContact::Touching() const {
  return std::any_of(inside.begin(), inside.end(), [](const Engine::Handle<CellBall>& ball) { return ball.Get(); });
}

CellBall* FigureContact::Obstacle(Engine::Collider& other) {
  if (!other.GetGameObject().CompareTag("CellBall")) return nullptr;
  auto* ball = other.GetComponent<CellBall>();
  return ball && !ball->IsSplitable() ? ball : nullptr;
}

void FigureContact::OnTriggerEnter(Engine::Collider& other) {
  CellBall* ball = Obstacle(other);
  if (!ball) return;
  std::erase_if(inside, [](const Engine::Handle<CellBall>& known) { return !known.Get(); });
  inside.emplace_back(*ball);
  RunEvt::Dispatch(RunEvt::Kind::Hit, GetTransform().Position());
}

void FigureContact::OnTriggerExit(Engine::Collider& other) {
  CellBall* ball = Obstacle(other);
  // When what left is no obstacle, ball is null and just the entries of balls destroyed inside go.
  std::erase_if(inside, [ball](const Engine::Handle<CellBall>& known) { return !known.Get() || known.Get() == ball; });
}

}  // namespace Pelk::Vexlo
