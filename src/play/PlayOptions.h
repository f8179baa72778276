#pragma once

namespace Pelk::Vexlo {

// What the command line asks of every play that follows: the scene is built with these each time
// it loads, from the lobby's road as much as from a direct start.
struct PlayOptions {
  enum class Controls { Sticks, Buttons };
  Controls controls = Controls::Sticks;
};

}  // namespace Pelk::Vexlo
