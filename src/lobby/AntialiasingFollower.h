#pragma once

#include "platform/core/object/Component.h"

namespace Pelk::Vexlo {

class SettingsEvt;

// Hands the player's antialiasing choice (PlayerSettings) to the runtime's render world, where the
// window's renderer reads it: when it starts and whenever the setting changes. Nothing without a
// render world.
class AntialiasingFollower : public Engine::Component {
 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void OnSettingsEvt(const SettingsEvt* evt);
  void Apply();
};

}  // namespace Pelk::Vexlo
