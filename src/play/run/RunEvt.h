#pragma once

#include "framework/events/EventArgs.h"
#include "platform/core/math/Vector3.h"

namespace Pelk::Vexlo {

// Something happened to the run at a place the player looks at: an obstacle touched the figure
// (hit, at the figure), or a marked ball went past the figure uncut (miss, where it passed). A new
// record for each publication.
class RunEvt : public PelkGame::Framework::EventArgs {
 public:
  enum class Kind { Hit, Miss };

  Kind kind = Kind::Hit;
  // World space.
  Engine::Vector3 position;

  // Publishes a record through the process-wide event centre.
  static void Dispatch(Kind kind, Engine::Vector3 position);
};

}  // namespace Pelk::Vexlo
