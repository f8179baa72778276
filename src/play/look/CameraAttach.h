#pragma once

#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/core/object/Transform.h"

namespace Pelk::Vexlo {

// Keeps its object (the camera) at the offset from a followed transform that it had at start,
// moving it once per physics step; the rotation is left alone.
class CameraAttach : public Engine::Component {
 public:
  // Set in the scene. Once it is gone the camera stays where it was.
  Engine::Handle<Engine::Transform> attackTf;
  // The followed position minus the own, taken at start.
  Engine::Vector3 offset;
  Engine::Handle<Engine::Transform> cacheTf;

 protected:
  void Start() override;
  void FixedUpdate() override;
};

}  // namespace Pelk::Vexlo
