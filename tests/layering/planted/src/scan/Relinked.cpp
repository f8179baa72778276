#include "level/SameLayer.h"
#include "platform/core/Allowed.h"
#include "platform/sdl/Forbidden.h"
