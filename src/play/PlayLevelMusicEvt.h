#pragma once

#include "framework/events/EventArgs.h"

namespace Pelk::Vexlo {

// Time to start the level's song. No fields; a new record for each publication.
class PlayLevelMusicEvt : public PelkGame::Framework::EventArgs {};

}  // namespace Pelk::Vexlo
