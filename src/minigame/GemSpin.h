#pragma once

#include "platform/core/object/Component.h"

namespace Pelk::Ombrin {

// Turns its object slowly about the vertical, as a gem in its beam.
class GemSpin : public Engine::Component {
 public:
  static constexpr float degrees_per_second = 50.0f;

 protected:
  void Update() override;
};

}  // namespace Pelk::Ombrin
