#pragma once

#include <vector>

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/render/LineRenderer.h"

namespace Pelk::Ombrin {

class Target;

// A line between the targets; it takes its renderer and draws nothing yet.
class TargetConnectLine : public Engine::Component {
 public:
  // Does nothing.
  void UpdateLine(const std::vector<Engine::Handle<Target>>& targets);

  Engine::Handle<Engine::LineRenderer> lineRenderer;

 protected:
  void Start() override;
};

}  // namespace Pelk::Ombrin
