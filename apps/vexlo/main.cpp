// vexlo: the game in a desktop window.
#include <optional>
#include <string>

#include "check/CheckScene.h"
#include "lobby/GameContext.h"
#include "lobby/LobbySceneBuilder.h"
#include "platform/core/io/DataFolders.h"
#include "platform/java/JavaEnvironment.h"
#include "platform/java/JavaRegistry.h"
#include "platform/plugin/DesktopPlugin.h"
#include "platform/sdl/DesktopRunner.h"
#include "play/VexloScene.h"
#include "play/VexloSceneBuilder.h"

int main(int argc, char** argv) {
  // Made first so it goes last: the scenes hold Java handles until the runner's host is gone.
  Engine::Java::JavaRegistry registry;
  Engine::Sdl::DesktopRunner runner({.name = "vexlo",
                                     .description = "Vexlo: play along to a song in a desktop window.",
                                     .windowTitle = "Vexlo",
                                     .dataFolderName = "vexlo"});
  std::optional<std::string> scene;
  bool play = false;
  runner.AddOption("--scene", scene, "show the visual check scene and its frame figures", {"check"});
  runner.AddFlag("--play", play, "start in the play scene with the demo song and its level (else: the lobby)");
  // The song reaches the lobby as a file dropped on its window would, and takes the lobby's road.
  runner.AddDroppedFile("SONG",
                        "a song to play, in any format FFmpeg reads: analysed (or read from the cache) in the lobby");
  if (const std::optional<int> exit = runner.Parse(argc, argv)) return *exit;

  Engine::Runtime& runtime = runner.GetHost().GetRuntime();
  // Once the runner has quit, the plugin goes first: a conversion still running is cancelled and
  // the converter's worker joined before the scenes are torn down.
  Engine::Plugin::DesktopPlugin plugin(registry, runtime);
  Engine::Java::JavaEnvironment::SetCurrent(&registry);
  Pelk::Vexlo::LobbySceneBuilder::Register(runtime);
  Pelk::Vexlo::VexloSceneBuilder::Register(runtime);
  if (scene) {
    Engine::CheckScene::Register(runtime, runner);
    runtime.LoadScene(Engine::CheckScene::path);
  } else if (play) {
    // No "level_data": the scene plays the fallback level, which is the demo song's.
    Pelk::Vexlo::GameContext::blackboard.Put(
        Pelk::Vexlo::VexloScene::audio_file_key,
        (Engine::DataFolders::Assets() / Pelk::Vexlo::LobbySceneBuilder::demo_song).string());
    runtime.LoadScene(Pelk::Vexlo::VexloScene::scene_path);
  } else {
    runtime.LoadScene(Pelk::Vexlo::LobbySceneBuilder::path);
  }
  return runner.Run();
}
