#pragma once

#include <optional>

#include "framework/events/EventArgs.h"
#include "platform/core/math/Vector3.h"

namespace Pelk::Vexlo {

// A ball was split. Every publication hands out the one shared record.
class SplitEvt : public PelkGame::Framework::EventArgs {
 public:
  static SplitEvt Instance;

  // Where the split ball was, in world space, for whatever shows the cut there; empty when the
  // publisher named no place. Written by each publication, so it holds for its listeners only.
  std::optional<Engine::Vector3> position;

  // Publishes Instance, at that place, through the process-wide event centre.
  static void Dispatch(std::optional<Engine::Vector3> position = std::nullopt);
};

}  // namespace Pelk::Vexlo
