#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Engine::Sdl {

// What the game's command line asks for.
struct LaunchOptions {
  // Quit after this many frames.
  std::optional<int> frames;
  // Save this frame (counted from 1) as a PNG to screenshotFile, then quit.
  std::optional<int> screenshotFrame;
  std::filesystem::path screenshotFile;
  // A scene of the desktop backend to show instead of the game: "check" is the only one.
  std::optional<std::string> scene;
  bool vsync = true;
  bool showHelp = false;

  static const std::string_view help_text;

  // Throws std::invalid_argument naming the problem for an unknown option, a missing value or a
  // frame number that is not a whole number of at least 1, or an unknown scene.
  static LaunchOptions Parse(int argc, const char* const* argv);
};

}  // namespace Engine::Sdl
