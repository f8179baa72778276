#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Pelk::Vexlo {

// What the command line asks of every play that follows: the scene is built with these each time
// it loads, from the lobby's road as much as from a direct start.
struct PlayOptions {
  // The on-screen sticks, or the hold buttons in their place. When not given, the player's
  // setting at each play (the sticks while a bot plays).
  enum class Controls { Sticks, Buttons };
  std::optional<Controls> controls;
  // Once the result dialog shows, the window is saved to this PNG file and the game quits; empty:
  // never.
  std::filesystem::path dialogScreenshot;
  // A bot plays with the stick scheme's pad sticks, handling each ball with this chance (0..1),
  // reports the run and quits.
  std::optional<float> autoplay;
  // Seeds the bot's choices of the balls it handles.
  std::uint32_t autoplaySeed = 1;
  // Every ball meets the figure at its slot's start, whatever the setting "Balls on the music's
  // attacks" says.
  bool slotTimes = false;
};

}  // namespace Pelk::Vexlo
