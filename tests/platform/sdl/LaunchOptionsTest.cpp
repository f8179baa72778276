/*
 * Checks how command-line arguments become launch options: the defaults, one command line that
 * sets everything, the inputs that must throw, and the help text. The parsing tests go through one
 * helper that supplies the program name, so they list only the arguments a user would type.
 */
#include "platform/sdl/LaunchOptions.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Engine::Sdl::LaunchOptions;

LaunchOptions Parse(std::vector<const char*> arguments) {
  // Puts a program name in slot 0, as in a real argv, so the first listed argument lands at index
  // 1.
  arguments.insert(arguments.begin(), "vexlo");
  // The array has no closing null pointer, unlike main's argv, so the count alone marks its end.
  return LaunchOptions::Parse(static_cast<int>(arguments.size()), arguments.data());
}

TEST(LaunchOptionsTest, NoOptionsRunUntilTheWindowClosesWithVsync) {
  const LaunchOptions options = Parse({});
  EXPECT_FALSE(options.frames);
  EXPECT_FALSE(options.screenshotFrame);
  EXPECT_TRUE(options.vsync);
  EXPECT_FALSE(options.showHelp);
  EXPECT_FALSE(options.scene);
}

TEST(LaunchOptionsTest, ReadsFramesScreenshotSceneVsyncAndHelp) {
  // --screenshot-after takes two values, here frame 30 and shot.png.
  const LaunchOptions options =
      Parse({"--frames", "120", "--screenshot-after", "30", "shot.png", "--no-vsync", "--scene", "check", "--help"});
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.screenshotFrame, 30);
  EXPECT_EQ(options.screenshotFile, "shot.png");
  EXPECT_FALSE(options.vsync);
  EXPECT_EQ(options.scene, "check");
  EXPECT_TRUE(options.showHelp);
}

TEST(LaunchOptionsTest, RejectsUnknownOptionsMissingValuesBadFrameCountsAndUnknownScenes) {
  const std::vector<std::vector<const char*>> bad = {{"--fullscreen"},
                                                     {"--frames"},
                                                     {"--frames", "0"},
                                                     {"--frames", "-3"},
                                                     {"--frames", "12x"},
                                                     {"--frames", ""},
                                                     {"--screenshot-after", "5"},
                                                     {"--screenshot-after", "x", "a.png"},
                                                     {"--screenshot-after", "5", ""},
                                                     {"--scene"},
                                                     {"--scene", "lobby"}};
  for (const auto& arguments : bad) {
    // The trace shows at most two arguments, so both cases starting "--screenshot-after 5" read
    // alike. Each list needs at least one entry for front().
    SCOPED_TRACE(std::string(arguments.front()) + (arguments.size() > 1 ? std::string(" ") + arguments[1] : ""));
    EXPECT_THROW(Parse(arguments), std::invalid_argument);
  }
}

TEST(LaunchOptionsTest, HelpNamesEveryOption) {
  // The scene option is searched together with its value, so the help must also name check.
  for (const char* option : {"--frames", "--screenshot-after", "--scene check", "--no-vsync", "--help"}) {
    EXPECT_NE(LaunchOptions::help_text.find(option), std::string_view::npos) << option;
  }
}

}  // namespace
