#pragma once

#include <filesystem>
#include <optional>

namespace Engine::Sdl {

// A window's size in window points (what the desktop counts a window in).
struct WindowSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const WindowSize&, const WindowSize&) = default;
};

// What the shared part of a desktop game's command line asks for (see DesktopRunner).
struct LaunchOptions {
  // Quit after this many frames.
  std::optional<int> frames;
  // Save this frame (counted from 1) as a PNG to screenshotFile, then quit.
  std::optional<int> screenshotFrame;
  std::filesystem::path screenshotFile;
  bool vsync = true;
  // Open a window of this size, not filling the display, whatever the game remembers (the game may
  // still fill the display later, as its own settings say).
  std::optional<WindowSize> windowSize;
};

}  // namespace Engine::Sdl
