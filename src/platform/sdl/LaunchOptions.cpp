/*
 * Reads the command line in one pass from left to right and throws std::invalid_argument at the
 * first thing it cannot accept. Options are matched by their whole text, and a later one overrides
 * an earlier one of the same name. Asking for help only sets a flag, so a mistake after it still
 * throws.
 */
#include "platform/sdl/LaunchOptions.h"

#include <charconv>
#include <stdexcept>
#include <string>

namespace Engine::Sdl {

namespace {

int FrameNumber(std::string_view option, std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Parsing must use up the whole text: "12x" stops at the x and is refused, as are an empty text,
  // "0" and a number too large for int.
  if (error != std::errc() || end != text.data() + text.size() || value < 1) {
    throw std::invalid_argument(std::string(option) + " wants a frame count of at least 1, not \"" + std::string(text) +
                                "\"");
  }
  return value;
}

}  // namespace

const std::string_view LaunchOptions::help_text =
    "usage: vexlo [options]\n"
    "  --frames N                  run N frames, then quit\n"
    "  --screenshot-after N FILE   save frame N as a PNG image to FILE, then quit\n"
    "  --scene check               show the visual check scene and its frame figures\n"
    "  --no-vsync                  do not wait for the display; frames are capped instead\n"
    "  --help                      show this text\n"
    "keys: F11 toggles fullscreen\n";

LaunchOptions LaunchOptions::Parse(int argc, const char* const* argv) {
  LaunchOptions options;
  for (int i = 1; i < argc; ++i) {
    const std::string_view option = argv[i];
    // With argc 4 and i at 2 one argument is left, so "--screenshot-after" there throws before
    // argv is read past its end.
    const int valuesLeft = argc - 1 - i;
    auto needValues = [&](int count) {
      if (valuesLeft < count) throw std::invalid_argument(std::string(option) + " is missing its value");
    };
    if (option == "--help" || option == "-h") {
      options.showHelp = true;
    } else if (option == "--frames") {
      needValues(1);
      // Stepping i past the value keeps the loop from reading it as an option.
      options.frames = FrameNumber(option, argv[++i]);
    } else if (option == "--screenshot-after") {
      needValues(2);
      options.screenshotFrame = FrameNumber(option, argv[++i]);
      options.screenshotFile = argv[++i];
      if (options.screenshotFile.empty()) throw std::invalid_argument("--screenshot-after wants a file name");
    } else if (option == "--scene") {
      needValues(1);
      options.scene = argv[++i];
      if (*options.scene != "check") throw std::invalid_argument("unknown scene \"" + *options.scene + "\"");
    } else if (option == "--no-vsync") {
      options.vsync = false;
    } else {
      throw std::invalid_argument("unknown option \"" + std::string(option) + "\"");
    }
  }
  return options;
}

}  // namespace Engine::Sdl
