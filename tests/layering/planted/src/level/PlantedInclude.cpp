// A level source that reaches past its layer; PlantedLayersTest.cmake expects each bad line reported.
#include <platform/core/Allowed.h>
#include <platform/sdl/Forbidden.h>
#include <vector>
#include "../platform/sdl/Forbidden.h"
#include "NotInTheTree.h"
#include "level/SameLayer.h"
#include "platform/core/Allowed.h"
#include "platform/sdl/Forbidden.h"
#include "stray/Unowned.h"
