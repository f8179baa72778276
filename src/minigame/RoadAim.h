#pragma once

#include "platform/core/math/Vector3.h"

namespace Pelk::Ombrin {

class GameManager;
class Target;

// What an attach would do if it came now, worked out from the scene as the attach's own tests
// do it (3-D distance to the road's end, the box swept along +z from the tread): for players
// that time their stops, the autoplay bot and the tests.
class RoadAim {
 public:
  // The distance test of an attach of the latest tread where it stands.
  static bool StopPasses(const GameManager& manager);
  // The gem a box cast from a tread at `at` would meet first: the nearest one ahead of the box
  // that overlaps it across. Null when there is none.
  static const Target* FirstHit(const GameManager& manager, Engine::Vector3 at);
  // The nearest gem whose beam lies wholly ahead of a box at z: the next one to collect.
  static const Target* NextGem(const GameManager& manager, float z);
  // An attach now would join the latest tread and collect target.
  static bool StopCollects(const GameManager& manager, const Target& target);
};

}  // namespace Pelk::Ombrin
