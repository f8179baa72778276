#pragma once

#include <cstdint>

#include "platform/core/math/Vector2.h"

namespace Engine {

// The engine's global random generator (xoshiro128**). The same seed gives the same sequence on
// every machine; before any seed it runs as if seeded with 0.
class Random {
 public:
  static void InitState(std::int32_t seed);

  // An integer in [min, max); min itself when max <= min.
  static int Range(int min, int max);
  // A float in [min, max], both ends included; the bounds may come in either order.
  static float Range(float min, float max);
  // A float in [0, 1], both ends included.
  static float Value();
  // A point inside the circle of radius 1 around the origin (its edge included).
  static Vector2 InsideUnitCircle();

 private:
  static std::uint32_t Next();
};

}  // namespace Engine
