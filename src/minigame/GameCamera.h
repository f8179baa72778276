#pragma once

#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"

namespace Pelk::Ombrin {

// Eases toward follow + where it started, a tenth of the way each physics step.
class GameCamera : public Engine::Component {
 public:
  Engine::Vector3 follow;
  Engine::Vector3 offset;
  Engine::Transform* cacheTf = nullptr;

 protected:
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace Pelk::Ombrin
