// vexlo: the game in a desktop window.
#include <optional>
#include <string>

#include "check/CheckScene.h"
#include "platform/sdl/DesktopRunner.h"

int main(int argc, char** argv) {
  Engine::Sdl::DesktopRunner runner({.name = "vexlo",
                                     .description = "Vexlo: play along to a song in a desktop window.",
                                     .windowTitle = "Vexlo",
                                     .dataFolderName = "vexlo"});
  std::optional<std::string> scene;
  std::optional<std::string> song;
  runner.AddOption("--scene", scene, "show the visual check scene and its frame figures", {"check"});
  runner.AddPositional("SONG", song, "the song to play");
  if (const std::optional<int> exit = runner.Parse(argc, argv)) return *exit;
  if (scene) {
    Engine::Runtime& runtime = runner.GetHost().GetRuntime();
    Engine::CheckScene::Register(runtime, runner);
    runtime.LoadScene(Engine::CheckScene::path);
  }
  return runner.Run();
}
