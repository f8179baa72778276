/*
 * Scales the turn by frame time: a 0.02-second frame turns the object one degree.
 */
#include "minigame/GemSpin.h"

#include "platform/core/object/Transform.h"
#include "platform/core/runtime/Runtime.h"

namespace Pelk::Ombrin {

void GemSpin::Update() {
  GetTransform().Rotate(Engine::Vector3::Up(), degrees_per_second * GetRuntime().Time().DeltaTime());
}

}  // namespace Pelk::Ombrin
