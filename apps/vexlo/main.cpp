// vexlo: the game in a desktop window.
#include <memory>
#include <optional>
#include <string>

#include "check/CheckScene.h"
#include "level/LevelFile.h"
#include "level/LevelFileError.h"
#include "lobby/GameContext.h"
#include "lobby/LobbySceneBuilder.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/java/JavaEnvironment.h"
#include "platform/java/JavaRegistry.h"
#include "platform/plugin/DesktopPlugin.h"
#include "platform/sdl/DesktopRunner.h"
#include "play/VexloScene.h"
#include "play/VexloSceneBuilder.h"

namespace {

// Bundled in the asset folder; the fallback level is built from it.
constexpr const char* demo_song = "demo_song.wav";

}  // namespace

int main(int argc, char** argv) {
  // Made first so it goes last: the scenes hold Java handles until the runner's host is gone.
  Engine::Java::JavaRegistry registry;
  Engine::Sdl::DesktopRunner runner({.name = "vexlo",
                                     .description = "Vexlo: play along to a song in a desktop window.",
                                     .windowTitle = "Vexlo",
                                     .dataFolderName = "vexlo"});
  std::optional<std::string> scene;
  std::optional<std::string> song;
  bool play = false;
  std::optional<std::string> levelFile, levelSong, controls, dialogShot;
  runner.AddOption("--scene", scene, "show the visual check scene and its frame figures", {"check"});
  runner.AddFlag("--play", play, "start in the play scene with the demo song and its level");
  runner.AddFileOption("--level", levelFile, "start in the play scene with this level file (.data) and --song");
  runner.AddFileOption("--song", levelSong, "the song heard with --level");
  runner.RequireTogether("--level", "--song");
  runner.AddOption("--controls", controls,
                   "sticks (the default): two on-screen sticks, W A S D and the arrows, or a pad's sticks; "
                   "buttons: hold buttons, W A S D or the D-pad move, the arrows or X Y B A show a split line "
                   "(which does not cut in this scheme); in both, Escape or a pad's Back goes back, and Enter, Space "
                   "or Start replays once the result shows",
                   {"sticks", "buttons"});
  runner.AddFileOption("--dialog-screenshot", dialogShot,
                       "once the result dialog shows, save the window as a PNG image to FILE, then quit");
  runner.AddPositional("SONG", song, "the song to play");
  if (const std::optional<int> exit = runner.Parse(argc, argv)) return *exit;

  Engine::Runtime& runtime = runner.GetHost().GetRuntime();
  // Once the runner has quit, the plugin goes first: a conversion still running is cancelled and
  // the converter's worker joined before the scenes are torn down.
  Engine::Plugin::DesktopPlugin plugin(registry, runtime);
  Engine::Java::JavaEnvironment::SetCurrent(&registry);
  // The play scene's back button leads to the lobby, where a song of the player's own is picked.
  Pelk::Vexlo::LobbySceneBuilder::Register(runtime);
  Pelk::Vexlo::PlayOptions playOptions;
  if (controls == "buttons") playOptions.controls = Pelk::Vexlo::PlayOptions::Controls::Buttons;
  if (dialogShot) playOptions.dialogScreenshot = *dialogShot;
  Pelk::Vexlo::VexloSceneBuilder::Register(runtime, playOptions);
  auto& blackboard = Pelk::Vexlo::GameContext::blackboard;
  if (scene) {
    Engine::CheckScene::Register(runtime, runner);
    runtime.LoadScene(Engine::CheckScene::path);
  } else if (levelFile) {
    // A level that cannot be read goes on the blackboard empty: the scene says there is none.
    std::shared_ptr<Pelk::Vexlo::LevelData> level;
    try {
      level = std::make_shared<Pelk::Vexlo::LevelData>(Pelk::Vexlo::LevelFile::Read(*levelFile));
    } catch (const Pelk::Vexlo::LevelFileError& error) {
      Engine::Log::Error(std::string("vexlo: no level to play: ") + error.what());
    }
    blackboard.Put(Pelk::Vexlo::VexloScene::level_data_key, level);
    blackboard.Put(Pelk::Vexlo::VexloScene::audio_file_key, *levelSong);
    runtime.LoadScene(Pelk::Vexlo::VexloScene::scene_path);
  } else if (play) {
    // No "level_data": the scene plays the fallback level, which is the demo song's.
    blackboard.Put(Pelk::Vexlo::VexloScene::audio_file_key, (Engine::DataFolders::Assets() / demo_song).string());
    runtime.LoadScene(Pelk::Vexlo::VexloScene::scene_path);
  }
  return runner.Run();
}
