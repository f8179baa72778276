#pragma once

#include <vector>

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"

namespace Engine {

class Transform;

// Moves its balls toward the camera (down the world's z axis) at one speed, in game time; a ball
// that passes the near end starts again as far behind the far end, at the same height and side,
// so the stream keeps its spacing. What the check scene shows and the physics benchmark moves.
class BallStream : public Component {
 public:
  BallStream(float speed, float nearest, float farthest) : speed(speed), nearest(nearest), farthest(farthest) {}

  void Add(Transform& ball) { balls.emplace_back(ball); }

 protected:
  void Update() override;

 private:
  float speed;
  float nearest;
  float farthest;
  std::vector<Handle<Transform>> balls;
};

}  // namespace Engine
