/*
 * Runs the stair road: Start lays the first cell, creates the first targets and connects the
 * buttons. A direction button creates a cell one step ahead and sets it sweeping, and it becomes
 * lastAttachedCell at once, joined or not. TryAttach compares that cell with the end of cellList
 * and adds it only if it is close enough and has a target, which it then removes.
 */
#include "minigame/GameManager.h"

#include <cmath>

#include "minigame/GameUI.h"
#include "minigame/StairsCell.h"
#include "minigame/Target.h"
#include "minigame/TargetManager.h"
#include "platform/core/io/Log.h"
#include "platform/core/math/Random.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace Pelk::Ombrin {

namespace {

void Wire(const Engine::Handle<Engine::UI::Button>& button, Engine::Handle<GameManager> manager,
          void (GameManager::*handler)()) {
  // An unset button is skipped, and the listener checks its handle so that a click after the
  // manager is gone does nothing.
  if (Engine::UI::Button* target = button.Get()) {
    target->onClick.AddListener([manager, handler] {
      if (GameManager* live = manager.Get()) (live->*handler)();
    });
  }
}

}  // namespace

void GameManager::Start() {
  cellSize = template_cell.localScale;
  // The diagonal of the cell's face: 3 wide and 4 high gives a reach of 5.
  attachDistance = std::sqrt(cellSize.x * cellSize.x + cellSize.y * cellSize.y);
  StairsCell& first =
      *template_cell.Instantiate(GetGameObject().GetScene(), Engine::Vector3::Zero(), template_cell.rotation)
           .GetComponent<StairsCell>();
  // The latest cell and the road's end start out as the same cell, which TryAttach recognises as
  // nothing to join.
  lastAttachedCell = first;
  cellList.emplace_back(first);
  const int n = Engine::Random::Range(minCountPerDistance, maxCountPerDistance);
  // The first targets lie n cells along z: with n = 5 and cells 2 deep, at 10.
  targetManager->SetCurrentZPos(cellSize.z * static_cast<float>(n));
  targetManager->CreateTargets(targetCreateCountEveryTime, n, cellSize.z);
  if (GameUI* ui = gameUI.Get()) {
    const Engine::Handle<GameManager> self(*this);
    Wire(ui->leftBtn, self, &GameManager::FromLeft);
    Wire(ui->topBtn, self, &GameManager::FromTop);
    Wire(ui->rightBtn, self, &GameManager::FromRight);
    Wire(ui->bottomBtn, self, &GameManager::FromBottom);
    Wire(ui->attachBtn, self, &GameManager::TryAttach);
  }
}

void GameManager::FromTop() { AnimationMoveCell(Engine::Vector2(0.0f, appearDistance.y)); }
void GameManager::FromBottom() { AnimationMoveCell(Engine::Vector2(0.0f, -appearDistance.y)); }
void GameManager::FromLeft() { AnimationMoveCell(Engine::Vector2(-appearDistance.x, 0.0f)); }
void GameManager::FromRight() { AnimationMoveCell(Engine::Vector2(appearDistance.x, 0.0f)); }

void GameManager::AnimationMoveCell(Engine::Vector2 offset) {
  StairsCell& cell = CreateCell(offset);
  const Engine::Vector3 p = cell.GetTransform().Position();
  // The far end mirrors the start around the last cell: from x = 0 with an offset of 3, the sweep
  // runs from 3 to -3.
  cell.MoveRecycle(p, p - 2.0f * Engine::Vector3(offset.x, offset.y, 0.0f), cellMoveDuration);
  lastAttachedCell = cell;
}

StairsCell& GameManager::CreateCell(Engine::Vector2 offset) {
  // Measured from the latest cell even if it never joined, so a direction press after a failed
  // attach puts the new cell two steps beyond the road's end.
  const Engine::Vector3 last = GetLastCellPosition();
  const Engine::Vector3 at(last.x + offset.x, last.y + offset.y, last.z + cellSize.z);
  return *template_cell.Instantiate(GetGameObject().GetScene(), at, template_cell.rotation).GetComponent<StairsCell>();
}

Engine::Vector3 GameManager::GetNextPosition() const {
  return GetLastCellPosition() + Engine::Vector3(0.0f, 0.0f, cellSize.z);
}

Engine::Vector3 GameManager::GetLastCellPosition() const { return lastAttachedCell->GetTransform().Position(); }

void GameManager::TryAttach() {
  StairsCell& cell = *lastAttachedCell;
  const StairsCell& roadEnd = *cellList.back();
  // Nothing new to join: the road's end would be joined again and the gem ahead taken for nothing.
  if (&cell == &roadEnd) return;
  // A full 3D distance, so the step along z uses up part of the reach: with a reach of 5 and a
  // step of 3, the cell may be less than 4 off to the side.
  const float d = Engine::Vector3::Distance(roadEnd.GetTransform().Position(), cell.GetTransform().Position());
  if (!(d < attachDistance)) {
    Engine::Log::Info("you lost");
    return;
  }
  // Comes before the target check, so a cell that lines up but has no target stays stopped without
  // joining the road.
  cell.StopMove();
  Target* target = targetManager->GetTarget(static_cast<int>(cellList.size()), cell, cellSize);
  if (!target) return;
  cellList.emplace_back(cell);
  cellBalance += targetRewardCellCount;
  // Taken off the manager's list before its object is destroyed, so the list keeps no entry for
  // it.
  targetManager->RemoveTarget(*target);
  GetRuntime().Destroy(target->GetGameObject());
}

}  // namespace Pelk::Ombrin
