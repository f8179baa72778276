/*
 * Moves the live balls by speed times frame time and puts one that passed the near end back by the
 * length of the stream, which needs farthest to be greater than nearest.
 */
#include "check/BallStream.h"

#include "platform/core/object/Transform.h"
#include "platform/core/runtime/Runtime.h"

namespace Engine {

void BallStream::Update() {
  const float step = speed * GetRuntime().Time().DeltaTime();
  for (const Handle<Transform>& handle : balls) {
    Transform* ball = handle.Get();
    // A ball whose handle gives null is skipped and stays in the list.
    if (!ball) continue;
    Vector3 place = ball->Position();
    place.z -= step;
    // Adding the length keeps the overshoot: between -2 and 90, a ball at -2.5 goes to 89.5.
    if (place.z < nearest) place.z += farthest - nearest;
    ball->SetPosition(place);
  }
}

}  // namespace Engine
