#pragma once

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Transform.h"

namespace PelkGame {

// Component base that keeps a handle to its own object's transform.
class BaseBehaviour : public Engine::Component {
 public:
  // Fetched on first use and again whenever the cached one has gone.
  Engine::Transform& cacheTf();

 private:
  Engine::Handle<Engine::Transform> _cacheTf;
};

}  // namespace PelkGame
