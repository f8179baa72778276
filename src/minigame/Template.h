#pragma once

#include "platform/core/object/Component.h"

namespace Pelk::Ombrin {

// Marks the root of an object made from a template; it has no behaviour.
class Template : public Engine::Component {};

}  // namespace Pelk::Ombrin
