/*
 * Gives command lines to the desktop runner and checks the options, game variables and exit codes
 * that result. Parse answers nullopt when the game should go on, and an exit code when the run
 * ends there, either exit_ok for help or exit_usage for a line it refuses. A game's own options
 * are bound to variables that Parse fills in, so these must stay in place between adding the
 * option and parsing. The remaining tests cover the remembered window, the help text, the data
 * folder's name and a file argument that reaches the game as a dropped file.
 */
#include "platform/sdl/DesktopRunner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/input/Input.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace {

using Engine::Sdl::DesktopRunner;
using Engine::Sdl::RunnerSettings;

// A runner with a game's own option and positional argument, as the game's main adds them.
struct GameCommandLine {
  // The runner keeps hold of the members below and fills them during Parse. A copied or moved
  // object would leave its runner bound to the old object's members.
  DesktopRunner runner{RunnerSettings{.name = "game", .description = "A game for tests."}};
  std::optional<std::string> scene;
  std::optional<std::string> song;
  std::optional<std::string> level;
  std::optional<std::string> music;
  std::optional<std::string> seed;
  std::optional<std::string> bot;
  bool play = false;

  GameCommandLine() {
    // The last argument lists the accepted values: "check" passes, while "lobby" is a usage error.
    runner.AddOption("--scene", scene, "a scene to show", {"check"});
    // An empty list accepts any value. "N" is the placeholder that help shows after the option.
    runner.AddOption("--seed", seed, "a seed", {}, "N");
    // "1" is what the variable gets when --bot stands alone; a value of its own must be attached
    // with an equals sign.
    runner.AddOptionalValueOption("--bot", bot, "1", "let a bot play", "SKILL");
    runner.AddFlag("--play", play, "play at once");
    runner.AddFileOption("--level", level, "a level to play");
    runner.AddFileOption("--music", music, "the music of the level");
    // Giving one of the two without the other is a usage error; leaving out both is fine.
    runner.RequireTogether("--level", "--music");
    runner.AddPositional("SONG", song, "the song to play");
  }

  // Takes the vector by value so it can put the program name in front, as main receives it.
  // Callers list only the words after the name.
  std::optional<int> Parse(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "game");
    return runner.Parse(static_cast<int>(arguments.size()), arguments.data());
  }
};

TEST(DesktopRunner, NoArgumentsRunUntilTheWindowClosesWithVsync) {
  GameCommandLine game;
  EXPECT_EQ(game.Parse({}), std::nullopt);
  const Engine::Sdl::LaunchOptions& options = game.runner.Options();
  EXPECT_FALSE(options.frames);
  EXPECT_FALSE(options.screenshotFrame);
  EXPECT_TRUE(options.vsync);
  EXPECT_FALSE(game.scene);
  EXPECT_FALSE(game.song);
  EXPECT_FALSE(game.play);
}

TEST(DesktopRunner, ReadsTheSharedOptionsAndTheGamesOwn) {
  GameCommandLine game;
  // --screenshot-after takes two words, a frame and a file. The last word belongs to no option, so
  // it becomes the song.
  EXPECT_EQ(game.Parse({"--frames", "120", "--screenshot-after", "30", "shot.png", "--no-vsync", "--scene", "check",
                        "--play", "--level", "a.data", "--music", "a.wav", "song.ogg"}),
            std::nullopt);
  const Engine::Sdl::LaunchOptions& options = game.runner.Options();
  EXPECT_EQ(options.frames, 120);
  EXPECT_EQ(options.screenshotFrame, 30);
  EXPECT_EQ(options.screenshotFile, "shot.png");
  EXPECT_FALSE(options.vsync);
  EXPECT_EQ(game.scene, "check");
  EXPECT_EQ(game.song, "song.ogg");
  EXPECT_EQ(game.level, "a.data");
  EXPECT_EQ(game.music, "a.wav");
  EXPECT_TRUE(game.play);
}

TEST(DesktopRunner, AnOptionalValueIsTheImplicitOneWhenLeftOutAndTakesNoWordAfterIt) {
  struct Case {
    std::vector<const char*> arguments;
    std::optional<std::string> bot;
    std::optional<std::string> song;
  };
  // Only an equals sign attaches a value. "--bot song.ogg" therefore gives bot "all" and song
  // "song.ogg", while "--bot=0.5 song.ogg" gives bot "0.5" and the same song.
  const Case cases[] = {{{}, std::nullopt, std::nullopt},           {{"--bot"}, "all", std::nullopt},
                        {{"--bot=3"}, "3", std::nullopt},           {{"--bot", "--frames", "2"}, "all", std::nullopt},
                        {{"--bot", "song.ogg"}, "all", "song.ogg"}, {{"--bot=0.5", "song.ogg"}, "0.5", "song.ogg"},
                        {{"song.ogg", "--bot"}, "all", "song.ogg"}};
  for (const Case& test : cases) {
    // A new runner and new variables for each case, so a value from one cannot show up in the
    // next.
    DesktopRunner runner{RunnerSettings{.name = "game", .description = "A game for tests."}};
    std::optional<std::string> bot;
    std::optional<std::string> song;
    runner.AddOptionalValueOption("--bot", bot, "all", "let a bot play");
    runner.AddPositional("SONG", song, "the song to play");
    std::vector<const char*> arguments = test.arguments;
    arguments.insert(arguments.begin(), "game");
    EXPECT_EQ(runner.Parse(static_cast<int>(arguments.size()), arguments.data()), std::nullopt);
    // The number printed on failure includes the program name, so "--bot" alone shows as 2.
    EXPECT_EQ(bot, test.bot) << arguments.size();
    EXPECT_EQ(song, test.song) << arguments.size();
  }
}

TEST(DesktopRunner, HelpEndsTheRunWellAndABadCommandLineIsAUsageError) {
  EXPECT_EQ(GameCommandLine().Parse({"--help"}), DesktopRunner::exit_ok);
  // The lines cover an unknown option, missing or empty values, frame counts that are not whole
  // numbers above zero, a scene that is not listed, a second song, and a level or music file
  // without its partner.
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
                                                     {"--scene", "lobby"},
                                                     {"one.ogg", "two.ogg"},
                                                     {"--level", "a.data"},
                                                     {"--music", "a.wav"},
                                                     {"--level", "", "--music", "a.wav"}};
  for (const auto& arguments : bad) {
    // Names at most the first two words of the line, which is enough to find the failing case.
    SCOPED_TRACE(std::string(arguments.front()) + (arguments.size() > 1 ? std::string(" ") + arguments[1] : ""));
    EXPECT_EQ(GameCommandLine().Parse(arguments), DesktopRunner::exit_usage);
  }
}

TEST(DesktopRunner, AWindowSizeIsTwoWholeNumbersOfPointsInSDLsRange) {
  struct Case {
    const char* text;
    std::optional<Engine::Sdl::WindowSize> size;
  };
  // Both limits are included: 64 and 16384 pass, 63 and 16385 do not. A capital X works as the
  // separator, but spaces, signs, exponents and a third number are refused.
  const Case cases[] = {{"960x540", {{960, 540}}},     {"405X720", {{405, 720}}},  {"64x64", {{64, 64}}},
                        {"16384x100", {{16384, 100}}}, {"960", std::nullopt},      {"x540", std::nullopt},
                        {"960x", std::nullopt},        {"0x540", std::nullopt},    {"63x540", std::nullopt},
                        {"16385x540", std::nullopt},   {"-960x540", std::nullopt}, {"960x540x2", std::nullopt},
                        {"960 x 540", std::nullopt},   {"9e2x540", std::nullopt},  {"", std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    GameCommandLine game;
    const std::optional<int> exit = game.Parse({"--window-size", c.text});
    // Cases without a size expect the usage error, so one loop checks accepted and refused texts
    // alike.
    if (c.size) {
      EXPECT_EQ(exit, std::nullopt);
      EXPECT_EQ(game.runner.Options().windowSize, c.size);
    } else {
      EXPECT_EQ(exit, DesktopRunner::exit_usage);
    }
  }
  EXPECT_FALSE(GameCommandLine().runner.Options().windowSize) << "no size given: the remembered one";
}

TEST(DesktopRunner, TheWindowOpensAsTheGameRemembersItOrAtTheDefaultSizeWhenThatSizeIsOutOfRange) {
  using State = DesktopRunner::WindowState;
  struct Case {
    State remembered;
    State opening;
  };
  // A side out of range replaces the whole size, not just that side: 63 x 500 opens at 1280 x 720.
  // The fullscreen flag is kept either way, as the 0 x 0 case shows.
  const Case cases[] = {{{{960, 540}, false}, {{960, 540}, false}},
                        {{{1680, 720}, true}, {{1680, 720}, true}},
                        {{{0, 0}, true}, {{1280, 720}, true}},
                        {{{63, 500}, false}, {{1280, 720}, false}},
                        {{{800, 16385}, false}, {{1280, 720}, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.remembered.size.width) + "x" + std::to_string(c.remembered.size.height));
    DesktopRunner runner{RunnerSettings{.name = "game", .description = "A game for tests."}};
    // Before a remembered state is given, the runner reports a 1280 x 720 window that is not
    // fullscreen.
    EXPECT_EQ(runner.LastWindow(), (State{{1280, 720}, false}));
    runner.OpenWindowAs(c.remembered);
    EXPECT_EQ(runner.LastWindow(), c.opening);
  }
}

TEST(DesktopRunner, HelpNamesTheGameEveryOptionAndTheGamesOwnArguments) {
  // The text is available without parsing anything, since the options are added in the
  // constructor.
  const std::string help = GameCommandLine().runner.HelpText();
  for (const char* part : {"A game for tests.", "--frames N", "--screenshot-after N FILE", "--window-size WxH",
                           "--no-vsync", "--help", "--scene", "a scene to show", "--level FILE", "--seed N",
                           "--bot [=SKILL]", "SONG", "the song to play", "F11", "Alt+Enter"}) {
    EXPECT_NE(help.find(part), std::string::npos) << part << "\n" << help;
  }
}

TEST(DesktopRunner, NamesTheGamesDataFolderAndRefusesANameThatIsNoPlainFolder) {
  RunnerSettings settings;
  settings.dataFolderName = "ombrin";
  { DesktopRunner runner(settings); }
  // The runner is already destroyed here, so the folder name is shared state that outlives it.
  EXPECT_EQ(Engine::DataFolders::AppFolder(), "ombrin");
  settings.dataFolderName = "../vexlo";
  // The name would lead out of the parent folder, so the constructor throws before a runner
  // exists.
  EXPECT_THROW(DesktopRunner{settings}, std::invalid_argument);
  // Puts the shared name back, or later tests in the same process would go on using "ombrin".
  Engine::DataFolders::UseAppFolder(Engine::DataFolders::default_app_folder);
}

// Notes each frame's dropped files with the frame's number.
class DropWatch : public Engine::Component {
 public:
  std::vector<std::pair<std::uint64_t, std::filesystem::path>> seen;

 protected:
  void Update() override {
    for (const Engine::Input::DroppedFile& file : GetRuntime().GetInput().DroppedFiles())
      seen.emplace_back(GetRuntime().Time().FrameCount(), file.path);
  }
};

TEST(DesktopRunner, AFileArgumentArrivesAsAFileDroppedInTheFirstFrame) {
  // One relative and one absolute path, since both have to arrive as absolute paths.
  for (const char* given : {"songs/../song.ogg", "/music/song.ogg"}) {
    SCOPED_TRACE(given);
    DesktopRunner runner{RunnerSettings{.name = "game", .description = "A game for tests."}};
    runner.AddDroppedFile("SONG", "the song to play");
    const char* arguments[] = {"game", given};
    // The 2 counts the program name and the path. The runtime is used only after a successful
    // parse.
    ASSERT_EQ(runner.Parse(2, arguments), std::nullopt);
    Engine::Runtime& runtime = runner.GetHost().GetRuntime();
    const DropWatch& watch = runtime.CreateObject("Watch").AddComponent<DropWatch>();
    // Two steps, although one drop is expected: the second shows that the file is not delivered
    // again.
    runtime.Step(0.1f);
    runtime.Step(0.1f);
    ASSERT_EQ(watch.seen.size(), 1u);
    // The first step is frame 1, so the file is there for the first Update a game gets.
    EXPECT_EQ(watch.seen[0].first, 1u);
    // The expected path is built from the working directory, and the file does not have to exist.
    EXPECT_EQ(watch.seen[0].second, std::filesystem::absolute(given));
  }
}

}  // namespace
