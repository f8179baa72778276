#pragma once

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/core/object/Transform.h"
#include "platform/ui/layout/RectTransform.h"

namespace PelkGame {

// Component base that keeps handles to its own object's transform and rectangle transform.
class BaseBehaviour : public Engine::Component {
 public:
  // Fetched on first use and again whenever the cached one has gone.
  Engine::Transform& cacheTf();
  // The same for the rectangle transform; null on an object without one, which is then looked
  // for again on every call.
  Engine::UI::RectTransform* cacheRtf();

 private:
  Engine::Handle<Engine::Transform> _cacheTf;
  Engine::Handle<Engine::UI::RectTransform> _cacheRtf;
};

}  // namespace PelkGame
