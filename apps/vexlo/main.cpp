// vexlo: the game in a desktop window.
#include <cstdio>
#include <exception>
#include <stdexcept>

#include "platform/audio/AudioSystem.h"
#include "platform/core/io/Log.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/RenderWorld.h"
#include "platform/sdl/CheckScene.h"
#include "platform/sdl/DesktopLoop.h"
#include "platform/sdl/LaunchOptions.h"
#include "platform/ui/UISystem.h"

namespace {

constexpr int exit_ok = 0;
constexpr int exit_usage = 1;
constexpr int exit_no_window = 2;

}  // namespace

int main(int argc, char** argv) {
  using Engine::Sdl::LaunchOptions;
  LaunchOptions options;
  try {
    options = LaunchOptions::Parse(argc, argv);
  } catch (const std::invalid_argument& problem) {
    std::fprintf(stderr, "vexlo: %s\n\n%.*s", problem.what(), static_cast<int>(LaunchOptions::help_text.size()),
                 LaunchOptions::help_text.data());
    return exit_usage;
  }
  if (options.showHelp) {
    std::printf("%.*s", static_cast<int>(LaunchOptions::help_text.size()), LaunchOptions::help_text.data());
    return exit_ok;
  }
  Engine::Runtime runtime;
  Engine::AudioSystem audio(runtime);
  Engine::RenderWorld world(runtime);
  Engine::UI::UISystem ui(runtime);
  try {
    Engine::Sdl::DesktopLoop loop(runtime, options);
    if (options.scene) {
      Engine::Sdl::CheckScene::Register(runtime, loop);
      runtime.LoadScene(Engine::Sdl::CheckScene::path);
    }
    loop.Run();
  } catch (const std::runtime_error& failure) {
    Engine::Log::Error(failure.what());
    return exit_no_window;
  }
  return exit_ok;
}
