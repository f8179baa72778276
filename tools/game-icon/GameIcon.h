#pragma once

#include "platform/sdl/gl/FrameImage.h"

namespace VexloTools {

// The game's desktop icon at `size` × `size` pixels (straight RGBA): a palette orb carrying the
// split marker, cut in two by a glowing slash, over a dark rounded square with the track and two
// balls coming down it. Drawn from the same shapes at every size, the same on every run.
Engine::Sdl::FrameImage DrawGameIcon(int size);

}  // namespace VexloTools
