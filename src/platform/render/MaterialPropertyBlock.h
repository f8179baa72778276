#pragma once

#include "platform/render/NamedColors.h"

namespace Engine {

// Colours that one renderer draws in place of its material's, so objects can share a material
// and still differ: a renderer keeps its own copy of the block it is given.
using MaterialPropertyBlock = NamedColors;

}  // namespace Engine
