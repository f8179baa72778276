#pragma once

#include "framework/events/EventArgs.h"

namespace Pelk::Vexlo {

// The sound switch changed; a new record for each change.
class SoundEvt : public PelkGame::Framework::EventArgs {
 public:
  // Sounds switched on.
  bool on = true;
};

}  // namespace Pelk::Vexlo
