#pragma once

#include "platform/core/object/Component.h"

namespace Pelk::Ombrin {

// A gem to collect: what the attach's cast looks for on the objects it hits.
class Target : public Engine::Component {
 public:
  // Does nothing.
  void RandomAppearance();

  int index = 0;
};

}  // namespace Pelk::Ombrin
