#pragma once

#include "framework/events/EventArgs.h"

namespace Pelk::Vexlo {

// The spawner's clock has passed the level's last slot. No fields: every publication hands out the
// one shared record.
class LevelCompleteEvt : public PelkGame::Framework::EventArgs {
 public:
  static const LevelCompleteEvt Instance;

  // Publishes Instance through the process-wide event centre.
  static void Dispatch();
};

}  // namespace Pelk::Vexlo
