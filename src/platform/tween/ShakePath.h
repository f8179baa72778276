#pragma once

#include <vector>

#include "platform/core/math/Vector3.h"

namespace Engine::Tween {

// The zig-zag a position shake follows: offsets from the resting point, each leg turning back
// from the last by up to `randomness` degrees, the last point being the resting point itself.
class ShakePath {
 public:
  struct Settings {
    float duration = 0.0f;
    Vector3 strength;
    // Shakes per second.
    int vibrato = 10;
    // Degrees by which a leg may turn away from straight back; 0 shakes along one line.
    float randomness = 90.0f;
    // Each offset shrinks toward the end instead of keeping the full strength.
    bool fadeOut = true;
  };

  // Fills points (reusing its storage) from the engine's random generator.
  static void Build(const Settings& settings, std::vector<Vector3>& points);
  // The offset at time fraction t (0..1) along the path: zero at both ends.
  static Vector3 Sample(const std::vector<Vector3>& points, float t);
};

}  // namespace Engine::Tween
