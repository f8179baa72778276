#pragma once

#include <vector>

#include "platform/core/math/Vector3.h"

namespace Pelk::Ombrin {

class GameManager;

// Whether a round can still progress. It has ended when every gem is collected, or when no press
// can join a tread any more: the next tread would stand attachDistance or more ahead of the road's
// end (so it can never pass) while the latest tread is stopped or its sweep never comes within
// attachDistance, or every gem left lies behind the nearest tread that could still pass (a cast
// only meets what lies ahead of its box).
class RoundJudge {
 public:
  enum class State { Playing, Complete, Blocked };

  // What the judgement reads, as plain values.
  struct Road {
    Engine::Vector3 roadEnd;
    Engine::Vector3 latest;
    bool latestIsRoadEnd = true;
    bool latestSweeping = false;
    // The latest tread's sweep runs between these.
    Engine::Vector3 sweepFrom;
    Engine::Vector3 sweepTo;
    Engine::Vector3 cellSize;
    float attachDistance = 0.0f;
    // The back face of each gem's collider along z.
    std::vector<float> targetBacks;
  };

  static State Judge(const Road& road);
  // Fills road from the manager's state (its gems' colliders included); road's storage is reused.
  static void Read(const GameManager& manager, Road& road);
};

}  // namespace Pelk::Ombrin
