#pragma once

#include "platform/core/object/Component.h"

namespace Pelk::Vexlo {

// An empty component with nothing to do, kept for the scenes that carry it.
class Template : public Engine::Component {};

}  // namespace Pelk::Vexlo
