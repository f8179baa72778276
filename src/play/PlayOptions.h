#pragma once

#include <filesystem>

namespace Pelk::Vexlo {

// What the command line asks of every play that follows: the scene is built with these each time
// it loads, from the lobby's road as much as from a direct start.
struct PlayOptions {
  // The on-screen sticks, or the hold buttons in their place.
  enum class Controls { Sticks, Buttons };
  Controls controls = Controls::Sticks;
  // Once the result dialog shows, the window is saved to this PNG file and the game quits; empty:
  // never.
  std::filesystem::path dialogScreenshot;
};

}  // namespace Pelk::Vexlo
