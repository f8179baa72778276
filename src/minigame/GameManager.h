#pragma once

#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/core/object/ObjectTemplate.h"

namespace Pelk::Ombrin {

class GameCamera;
class GameUI;
class StairsCell;
class TargetManager;

// The stair road: a direction press makes a tread one step ahead of the last one, offset to that
// side and sweeping across; an attach stops it when it lines up with the road's end, and it joins
// the road when a gem lies ahead of it, which is collected for a reward.
class GameManager : public Engine::Component {
 public:
  void TryAttach();
  void FromTop();
  void FromBottom();
  void FromLeft();
  void FromRight();
  void AnimationMoveCell(Engine::Vector2 offset);
  StairsCell& CreateCell(Engine::Vector2 offset);
  // The last cell's position one cell further along z.
  Engine::Vector3 GetNextPosition() const;
  Engine::Vector3 GetLastCellPosition() const;

  // Its local scale is the cell size; it carries a StairsCell.
  Engine::ObjectTemplate template_cell;
  Engine::Handle<GameCamera> gameCamera;
  Engine::Handle<GameUI> gameUI;
  Engine::Handle<TargetManager> targetManager;
  Engine::Vector3 cellSize;
  // x for left and right, y for top and bottom.
  Engine::Vector2 appearDistance;
  int targetCreateCountEveryTime = 0;
  // Cells between targets: min included, max not.
  int minCountPerDistance = 0;
  int maxCountPerDistance = 0;
  // One leg of a sweep, in seconds.
  float cellMoveDuration = 0.0f;
  int cellBalance = 0;
  int targetRewardCellCount = 0;
  float attachDistance = 0.0f;
  // The road, from the first cell on; a cell is in it at most once.
  std::vector<Engine::Handle<StairsCell>> cellList;
  // The latest cell, sweeping or stopped: new cells are placed from it.
  Engine::Handle<StairsCell> lastAttachedCell;

 protected:
  void Start() override;
};

}  // namespace Pelk::Ombrin
