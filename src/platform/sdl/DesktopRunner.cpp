/*
 * Turns a command line into launch options and runs the desktop loop with them, reporting the
 * outcome as an exit status. The constructor and the Add methods register callbacks with CLI11;
 * nothing is written to options or to the caller's variables until Parse runs those callbacks. Run
 * then builds a DesktopLoop from the options and the remembered window state, and copies its
 * figures and window state out before the loop is destroyed. While a loop runs, MeasuredFigures
 * asks it directly; at other times it answers from the copy.
 */
#include "platform/sdl/DesktopRunner.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

#include "platform/core/input/InputEvent.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/sdl/DesktopLoop.h"

namespace Engine::Sdl {
namespace {

// from_chars accepts neither leading spaces nor a plus sign, and reports overflow as an error. It
// also stops quietly at the first character that does not fit, so the end is checked too: "60"
// gives 60, while "60x", "0" and "-5" are usage errors.
int FrameNumber(const std::string& option, const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 1) {
    throw CLI::ValidationError(option, "wants a frame count of at least 1, not \"" + text + "\"");
  }
  return value;
}

// "1280x720": two whole numbers of points, each from min_window_side to max_window_side.
WindowSize WindowSizeOf(const std::string& text) {
  const auto fail = [&text] {
    return CLI::ValidationError(
        "--window-size", "wants WIDTHxHEIGHT, each from " + std::to_string(DesktopRunner::min_window_side) + " to " +
                             std::to_string(DesktopRunner::max_window_side) + ", not \"" + text + "\"");
  };
  WindowSize size;
  const char* const end = text.data() + text.size();
  const auto [widthEnd, widthError] = std::from_chars(text.data(), end, size.width);
  // The test against the end must come before the character is read. For "1280x720" the first
  // number stops at the x and the second starts one past it; "1280x" leaves nothing to read there
  // and fails.
  if (widthError != std::errc() || widthEnd == end || (*widthEnd != 'x' && *widthEnd != 'X')) throw fail();
  const auto [heightEnd, heightError] = std::from_chars(widthEnd + 1, end, size.height);
  if (heightError != std::errc() || heightEnd != end) throw fail();
  for (const int side : {size.width, size.height}) {
    // Signs are caught here: "1280x-720" parses as a number but falls below the minimum.
    if (side < DesktopRunner::min_window_side || side > DesktopRunner::max_window_side) throw fail();
  }
  return size;
}

}  // namespace

// The command line reads from settings, not from chosen, which has been moved from by then;
// settings must therefore stay declared first.
DesktopRunner::DesktopRunner(RunnerSettings chosen)
    : settings(std::move(chosen)), commandLine(std::make_unique<CLI::App>(settings.description, settings.name)) {
  DataFolders::UseAppFolder(settings.dataFolderName);
  CLI::App& app = *commandLine;
  app.add_option_function<std::string>(
         "--frames", [this](const std::string& text) { options.frames = FrameNumber("--frames", text); },
         "run N frames, then quit")
      ->type_name("N");
  // The pair makes the option take two arguments, as in "--screenshot-after 120 out.png".
  app.add_option_function<std::pair<std::string, std::string>>(
         "--screenshot-after",
         [this](const std::pair<std::string, std::string>& frameAndFile) {
           options.screenshotFrame = FrameNumber("--screenshot-after", frameAndFile.first);
           if (frameAndFile.second.empty()) throw CLI::ValidationError("--screenshot-after", "wants a file name");
           options.screenshotFile = frameAndFile.second;
         },
         "save frame N as a PNG image to FILE, then quit")
      ->type_name("N FILE");
  app.add_option_function<std::string>(
         "--window-size", [this](const std::string& text) { options.windowSize = WindowSizeOf(text); },
         "open a window of W x H points (else as the last run left it)")
      ->type_name("WxH");
  app.add_flag_callback(
      "--no-vsync", [this] { options.vsync = false; }, "do not wait for the display; frames are capped instead");
  app.footer("keys: F11 or Alt+Enter toggles fullscreen");
  // Used by the exit call in Parse for usage errors: the reason comes first, then the full help.
  app.failure_message([](const CLI::App* failed, const CLI::Error& error) {
    return failed->get_name() + ": " + error.what() + "\n\n" + failed->help();
  });
}

// Defined here because the header only declares CLI::App, and deleting it through the unique_ptr
// needs the complete type.
DesktopRunner::~DesktopRunner() = default;

void DesktopRunner::AddOption(const std::string& name, std::optional<std::string>& value, const std::string& help,
                              const std::vector<std::string>& choices, const std::string& valueName) {
  // The callback keeps a reference to value and runs during Parse, and only if the option was
  // given; otherwise value stays as the caller left it.
  CLI::Option* option = commandLine->add_option_function<std::string>(
      name, [&value](const std::string& text) { value = text; }, help);
  option->type_name(valueName);
  // The check runs before the callback, so a word outside the choices never reaches value.
  if (!choices.empty()) option->check(CLI::IsMember(choices));
}

// implicitValue is captured by copy because the callback runs in Parse, long after this call's
// arguments may be gone; value is held by reference and has to live until then.
void DesktopRunner::AddOptionalValueOption(const std::string& name, std::optional<std::string>& value,
                                           const std::string& implicitValue, const std::string& help,
                                           const std::string& valueName) {
  // A flag, which takes a value only as "--name=value"; given bare, it reads "true".
  commandLine->add_flag(name, help)
      ->each([&value, implicitValue](const std::string& text) { value = text == "true" ? implicitValue : text; })
      ->default_str(implicitValue)
      ->type_name("[=" + valueName + "]");
}

void DesktopRunner::AddFileOption(const std::string& name, std::optional<std::string>& value, const std::string& help) {
  commandLine
      ->add_option_function<std::string>(
          name,
          [name, &value](const std::string& text) {
            if (text.empty()) throw CLI::ValidationError(name, "wants a file name");
            value = text;
          },
          help)
      ->type_name("FILE");
}

// Both options must have been added already, since get_option throws for an unknown name. One
// needs call works in one direction only, so there are two.
void DesktopRunner::RequireTogether(const std::string& first, const std::string& second) {
  CLI::Option* one = commandLine->get_option(first);
  CLI::Option* other = commandLine->get_option(second);
  one->needs(other);
  other->needs(one);
}

void DesktopRunner::AddPositional(const std::string& name, std::optional<std::string>& value, const std::string& help) {
  commandLine
      ->add_option_function<std::string>(
          name, [&value](const std::string& text) { value = text; }, help)
      ->type_name("");
}

// Stored in the runner's own member rather than a caller's variable, so that Parse can turn it
// into an input event.
void DesktopRunner::AddDroppedFile(const std::string& name, const std::string& help) {
  AddPositional(name, droppedFile, help);
}

void DesktopRunner::AddFlag(const std::string& name, bool& value, const std::string& help) {
  commandLine->add_flag_callback(
      name, [&value] { value = true; }, help);
}

std::optional<int> DesktopRunner::Parse(int argc, const char* const* argv) {
  try {
    commandLine->parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // CLI11 also throws when help is asked for, and exit prints the text and returns 0 for it. Its
    // various non-zero error codes are all folded into exit_usage.
    return commandLine->exit(error) == 0 ? exit_ok : exit_usage;
  }
  if (droppedFile) {
    std::error_code error;
    // Made absolute against the current folder. The error_code form does not throw; if it fails,
    // the path is used as it was typed.
    const std::filesystem::path absolute = std::filesystem::absolute(*droppedFile, error);
    host.GetRuntime().GetInput().Push(InputEvent::FileDrop{error ? std::filesystem::path(*droppedFile) : absolute});
  }
  return std::nullopt;
}

std::string DesktopRunner::HelpText() const { return commandLine->help(); }

void DesktopRunner::OpenWindowAs(const WindowState& state) {
  // One side out of range discards the whole size: 40x720 opens at the default size, because 40 is
  // below 64. The fullscreen choice is kept either way.
  const bool sized = state.size.width >= min_window_side && state.size.height >= min_window_side &&
                     state.size.width <= max_window_side && state.size.height <= max_window_side;
  lastWindow = {sized ? state.size : WindowSettings{}.size, state.fullscreen};
}

int DesktopRunner::Run() {
  // Which copy of the assets a run reads: the build tree's, an installed prefix's or an override.
  Log::Info("Assets from " + DataFolders::Assets().string());
  try {
    WindowSettings window;
    window.title = settings.windowTitle;
    window.size = lastWindow.size;
    window.fullscreen = lastWindow.fullscreen;
    DesktopLoop desktop(host.GetRuntime(), options, window);
    // The listener is copied, so it is still there for a later Run.
    desktop.OnFullscreenKey(fullscreenKey);
    // Published only while the loop exists, so that the game can read live figures during its own
    // frames.
    loop = &desktop;
    desktop.Run();
    // Read while the loop is alive, and before the screenshot check, so a failed screenshot still
    // leaves the figures and window state up to date.
    lastFigures = desktop.MeasuredFigures();
    lastWindow = {desktop.GetWindow().WindowedSize(), desktop.GetWindow().IsFullscreen()};
    loop = nullptr;
    if (desktop.ScreenshotFailed()) return exit_screenshot_failed;
  } catch (const std::runtime_error& failure) {
    // The loop has already been destroyed by the unwinding, so the pointer must go before anyone
    // asks for figures.
    loop = nullptr;
    Log::Error(failure.what());
    return exit_no_window;
  }
  return exit_ok;
}

FrameFigures DesktopRunner::MeasuredFigures() const { return loop ? loop->MeasuredFigures() : lastFigures; }

}  // namespace Engine::Sdl
