#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/runtime/FrameFigureSource.h"
#include "platform/core/runtime/FrameFigures.h"
#include "platform/host/Host.h"
#include "platform/sdl/LaunchOptions.h"
#include "platform/sdl/Window.h"

namespace CLI {
class App;
}

namespace Engine::Sdl {

class DesktopLoop;

// What tells one desktop game from another; two games with their own settings share nothing.
struct RunnerSettings {
  // The executable's name, in its help and messages.
  std::string name = "vexlo";
  // The first lines of the help.
  std::string description;
  std::string windowTitle = "Vexlo";
  // The app's folder in the user's data folder (see DataFolders::UseAppFolder).
  std::string dataFolderName = "vexlo";
};

// A desktop game's main: the host with its runtime and frame systems, the command line with the
// options every game shares (--frames N, --screenshot-after N FILE, --window-size WxH, --no-vsync,
// --help) and those the executable adds, and the window with its frame loop.
//
// In order: make the runner (it names the data folder at once, before anything is kept), add the
// executable's own options, Parse, build or register scenes on GetHost(), then Run.
//
// A game that remembers its window tells the runner before Run how the last run left it
// (OpenWindowAs) and reads after Run how this one did (LastWindow).
class DesktopRunner : public FrameFigureSource {
 public:
  static constexpr int exit_ok = 0;
  static constexpr int exit_usage = 1;
  static constexpr int exit_no_window = 2;
  static constexpr int exit_screenshot_failed = 3;

  // std::invalid_argument when the data folder name is no plain folder name.
  explicit DesktopRunner(RunnerSettings settings);
  ~DesktopRunner();
  DesktopRunner(const DesktopRunner&) = delete;
  DesktopRunner& operator=(const DesktopRunner&) = delete;

  // The executable's own options ("--scene") and positional arguments ("SONG"), added before
  // Parse: a given value lands in value, which must outlive Parse; with choices, anything else is
  // a usage error. The help shows the value as valueName ("--seed N").
  void AddOption(const std::string& name, std::optional<std::string>& value, const std::string& help,
                 const std::vector<std::string>& choices = {}, const std::string& valueName = "NAME");
  // An option whose value may be left out: "--autoplay" gives implicitValue, "--autoplay=3" gives
  // "3". The value is given only after "=", so in "--autoplay song.ogg" the word that follows is
  // the next argument. The help shows "--autoplay [=valueName]"; its text says what leaving the
  // value out means.
  void AddOptionalValueOption(const std::string& name, std::optional<std::string>& value,
                              const std::string& implicitValue, const std::string& help,
                              const std::string& valueName = "N");
  // An option naming a file ("--level FILE"); an empty name is a usage error.
  void AddFileOption(const std::string& name, std::optional<std::string>& value, const std::string& help);
  void AddPositional(const std::string& name, std::optional<std::string>& value, const std::string& help);
  // Two options added before that mean something only together: one without the other is a usage
  // error.
  void RequireTogether(const std::string& first, const std::string& second);
  // A positional file argument ("SONG"): the file given reaches the game as a file dropped on the
  // window does (absolute, in the first frame's input), so the game has one way to take it.
  void AddDroppedFile(const std::string& name, const std::string& help);
  // An option without a value ("--play"): given, value turns true.
  void AddFlag(const std::string& name, bool& value, const std::string& help);

  // Reads the command line. Nothing to go on; else the exit status: exit_ok once the help is
  // printed, exit_usage once a usage error is printed with the help (an unknown option, a missing
  // value, a frame number that is not a whole number of at least 1, an empty file name).
  std::optional<int> Parse(int argc, const char* const* argv);
  std::string HelpText() const;
  const LaunchOptions& Options() const { return options; }

  // The window's windowed size (in points) and whether it fills the display.
  struct WindowState {
    WindowSize size;
    bool fullscreen = false;
    friend bool operator==(const WindowState&, const WindowState&) = default;
  };
  // How Run opens the window when the command line gives no --window-size: a size of at least
  // min_window_side each way (else the default size), filling the display or not.
  void OpenWindowAs(const WindowState& state);
  // How the window was when the last Run ended (as it was asked to open before any Run).
  const WindowState& LastWindow() const { return lastWindow; }
  // Before Run: told each time the player's F11 or Alt+Enter changed the window to or from filling
  // the display (see DesktopLoop::OnFullscreenKey).
  void OnFullscreenKey(std::function<void(bool fullscreen)> listener) { fullscreenKey = std::move(listener); }
  static constexpr int min_window_side = 64;
  static constexpr int max_window_side = 16384;

  Host& GetHost() { return host; }

  // Opens the window and runs frames until the runtime quits: the window was closed, the game
  // quit, or the frame count or screenshot frame was reached. exit_no_window, with a log line,
  // when no window can be opened; exit_screenshot_failed when a screenshot asked for (from the
  // command line or by the game) could not be saved.
  int Run();
  // The running loop's figures; after a run, those it ended with.
  FrameFigures MeasuredFigures() const override;

 private:
  RunnerSettings settings;
  std::unique_ptr<CLI::App> commandLine;
  LaunchOptions options;
  std::optional<std::string> droppedFile;
  Host host;
  const DesktopLoop* loop = nullptr;
  FrameFigures lastFigures;
  WindowState lastWindow{WindowSettings{}.size, false};
  std::function<void(bool)> fullscreenKey;
};

}  // namespace Engine::Sdl
