#pragma once

#include "framework/events/EventArgs.h"

namespace Pelk::Vexlo {

// A ball was split. No fields: every publication hands out the one shared record.
class SplitEvt : public PelkGame::Framework::EventArgs {
 public:
  static const SplitEvt Instance;

  // Publishes Instance through the process-wide event centre.
  static void Dispatch();
};

}  // namespace Pelk::Vexlo
