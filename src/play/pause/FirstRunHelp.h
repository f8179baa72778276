#pragma once

#include "lobby/HowToPlay.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "play/pause/PlayHold.h"

namespace Pelk::Vexlo {

// Before a player's very first run, the help page, with the run held until it is closed; the
// settings then remember it was seen, so it never comes by itself again (the lobby's How to play
// opens it on request). It starts after the controller, whose start sets game time going.
class FirstRunHelp : public Engine::Component {
 public:
  // From the scene.
  Engine::Handle<HowToPlay> page;
  Engine::Handle<PlayHold> hold;
  // The controls the play scene shows.
  PlayerSettings::Controls scheme = PlayerSettings::Controls::Sticks;

 protected:
  void Start() override;
};

}  // namespace Pelk::Vexlo
