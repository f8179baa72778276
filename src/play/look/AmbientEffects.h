#pragma once

#include <vector>

#include "lobby/PlayerSettings.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Handle.h"

namespace Pelk::Vexlo {

// The particles that only dress the scene (the spark rings around the road) go when the player
// asks for no effects; the cut's own sparks stay.
class AmbientEffects : public Engine::Component {
 public:
  // From the scene.
  std::vector<Engine::Handle<Engine::GameObject>> ambient;

 protected:
  void Start() override;
};

}  // namespace Pelk::Vexlo
