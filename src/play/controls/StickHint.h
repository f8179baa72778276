#pragma once

#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/widgets/Joystick.h"

namespace Pelk::Vexlo {

// A faint cross of arrows on a stick until the player first uses it: once the stick is pushed
// past used_deflection the cross goes for the rest of the scene.
class StickHint : public Engine::Component {
 public:
  static constexpr float used_deflection = 0.3f;

  // From the scene.
  Engine::Handle<Engine::UI::Joystick> stick;
  Engine::Handle<Engine::GameObject> cross;

 protected:
  void Update() override;
};

}  // namespace Pelk::Vexlo
