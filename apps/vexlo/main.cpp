// vexlo: the game in a desktop window.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include "check/CheckScene.h"
#include "level/AttackFile.h"
#include "level/LevelFile.h"
#include "lobby/GameData.h"
#include "lobby/LobbyScene.h"
#include "lobby/LobbySceneBuilder.h"
#include "lobby/PlayHandOver.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/io/DataFolders.h"
#include "platform/core/io/Log.h"
#include "platform/core/io/StageTimes.h"
#include "platform/java/JavaEnvironment.h"
#include "platform/java/JavaRegistry.h"
#include "platform/plugin/DesktopPlugin.h"
#include "platform/sdl/DesktopRunner.h"
#include "play/VexloSceneBuilder.h"

namespace {

// The whole text as a number, or nothing.
template <class Number>
std::optional<Number> Parsed(const std::string& text) {
  // from_chars skips no spaces and takes no plus sign, and the end check refuses anything left
  // over. An unsigned type also refuses "-1" and a value beyond its range, while double accepts
  // "inf" and "nan", which the caller has to rule out.
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// The window opens as the player last left it (unless --window-size says otherwise), and a change
// to or from fullscreen by key is kept at once.
void OpenTheWindowAsLeft(Engine::Sdl::DesktopRunner& runner, Pelk::Vexlo::PlayerSettings& settings) {
  runner.OpenWindowAs({{settings.WindowWidth(), settings.WindowHeight()}, settings.Fullscreen()});
  runner.OnFullscreenKey([&settings](bool fullscreen) { settings.SetFullscreen(fullscreen); });
}

// After the run: the window's state as it ended, for the next one.
void KeepTheWindow(const Engine::Sdl::DesktopRunner::WindowState& last, Pelk::Vexlo::PlayerSettings& settings) {
  if (last.size.width != settings.WindowWidth() || last.size.height != settings.WindowHeight()) {
    settings.SetWindowSize(last.size.width, last.size.height);
  }
  if (last.fullscreen != settings.Fullscreen()) settings.SetFullscreen(last.fullscreen);
}

}  // namespace

int main(int argc, char** argv) {
  const auto started = Engine::StageTimes::Clock::now();
  // Made first so it goes last: the scenes hold Java handles until the runner's host is gone.
  Engine::Java::JavaRegistry registry;
  Engine::Sdl::DesktopRunner runner({.name = "vexlo",
                                     .description = "Vexlo: play along to a song in a desktop window.",
                                     .windowTitle = "Vexlo",
                                     .dataFolderName = "vexlo"});
  std::optional<std::string> scene;
  bool play = false;
  std::optional<std::string> levelFile, levelSong, controls, dialogShot;
  runner.AddOption("--scene", scene, "show the visual check scene and its frame figures", {"check"});
  runner.AddFlag("--play", play, "start in the play scene with the demo song and its level (else: the lobby)");
  // The song reaches the lobby as a file dropped on its window would, and takes the lobby's road.
  runner.AddDroppedFile("SONG",
                        "a song to play, in any format FFmpeg reads: analysed (or read from the cache) in the lobby");
  runner.AddFileOption("--level", levelFile, "start in the play scene with this level file (.data) and --song");
  runner.AddFileOption("--song", levelSong, "the song heard with --level");
  runner.RequireTogether("--level", "--song");
  runner.AddOption("--controls", controls,
                   "without it, the scheme chosen in the lobby's Settings (sticks at first); sticks: two on-screen "
                   "sticks, W A S D and the arrows, or a pad's sticks; "
                   "buttons: hold buttons, W A S D or the D-pad move, the arrows or X Y B A show a split line "
                   "(which does not cut in this scheme); in both, P, Escape or a pad's Start pause the run, a pad's "
                   "Back goes back (Escape too once the result shows), and Enter, Space or Start replays once the "
                   "result shows",
                   {"sticks", "buttons"});
  runner.AddFileOption("--dialog-screenshot", dialogShot,
                       "once the result dialog shows, save the window as a PNG image to FILE, then quit (the run "
                       "goes unattended: no first-run help)");
  std::optional<std::string> autoplay;
  std::optional<std::string> seed;
  runner.AddOptionalValueOption("--autoplay", autoplay, "1",
                                "let a bot play, handling each ball with the chance SKILL (0 to 1; 1 without it); "
                                "one second after the result it prints one line and quits",
                                "SKILL");
  runner.AddOption("--seed", seed, "seed the bot's choices with the whole number N (1 without it)", {}, "N");
  std::optional<std::string> difficulty;
  bool noFail = false;
  runner.AddOption("--difficulty", difficulty,
                   "play at this difficulty from now on, as choosing it in the lobby would (kept in the settings)",
                   {"easy", "normal", "hard"});
  runner.AddFlag("--no-fail", noFail,
                 "play on to the song's end when health runs out, as the lobby's No fail would (kept in the settings)");
  bool timings = false;
  runner.AddFlag("--timings", timings,
                 "print \"timing: STAGE MS\" on standard output as a song is picked, converted, analysed and "
                 "cached and as the play scene runs its first frame (milliseconds since the start)");
  bool paced = false;
  runner.AddFlag("--paced-analysis", paced,
                 "prepare a song at the phone's pace: poll the pick and the conversion every 0.5 s and analyse "
                 "1.25 s of the song a frame (else: poll every frame, analyse within 4 ms of each frame)");
  bool slotTimes = false;
  runner.AddFlag("--slot-times", slotTimes,
                 "every ball meets the figure at its slot's start, even with the setting \"Balls on the music's "
                 "attacks\" on");
  if (const std::optional<int> exit = runner.Parse(argc, argv)) return *exit;
  const auto usageError = [&runner](const std::string& message) {
    std::cerr << "vexlo: " << message << "\n\n" << runner.HelpText();
    return Engine::Sdl::DesktopRunner::exit_usage;
  };

  Pelk::Vexlo::PlayOptions options;
  if (controls) {
    options.controls = *controls == "buttons" ? Pelk::Vexlo::PlayOptions::Controls::Buttons
                                              : Pelk::Vexlo::PlayOptions::Controls::Sticks;
  }
  if (dialogShot) options.dialogScreenshot = *dialogShot;
  options.slotTimes = slotTimes;
  if (autoplay && options.controls == Pelk::Vexlo::PlayOptions::Controls::Buttons) {
    return usageError("--autoplay plays with the sticks, not with --controls buttons");
  }
  if (autoplay) {
    const std::optional<double> skill = Parsed<double>(*autoplay);
    if (!skill || !std::isfinite(*skill) || *skill < 0.0 || *skill > 1.0) {
      return usageError("--autoplay wants a skill from 0 to 1, not \"" + *autoplay + "\"");
    }
    options.autoplay = static_cast<float>(*skill);
  }
  if (seed) {
    const std::optional<std::uint32_t> value = Parsed<std::uint32_t>(*seed);
    if (!value) {
      return usageError("--seed wants a whole number from 0 to 4294967295, not \"" + *seed + "\"");
    }
    options.autoplaySeed = *value;
  }

  if (timings) Engine::StageTimes::Enable(started);
  // Read before the first scene, which keeps the settings in memory from then on.
  Pelk::Vexlo::GameData::Instance().Restore();
  Pelk::Vexlo::PlayerSettings settings;
  OpenTheWindowAsLeft(runner, settings);
  // Kept as the lobby keeps the player's choice, so the lobby shows it and every play uses it.
  if (difficulty == "easy") settings.SetDifficulty(Pelk::Vexlo::PlayerSettings::Difficulty::Easy);
  if (difficulty == "normal") settings.SetDifficulty(Pelk::Vexlo::PlayerSettings::Difficulty::Normal);
  if (difficulty == "hard") settings.SetDifficulty(Pelk::Vexlo::PlayerSettings::Difficulty::Hard);
  if (noFail) settings.SetNoFail(true);

  Engine::Runtime& runtime = runner.GetHost().GetRuntime();
  // Once the runner has quit, the plugin goes first: a conversion still running is cancelled and
  // the converter's worker joined before the scenes are torn down.
  Engine::Plugin::DesktopPlugin plugin(registry, runtime);
  Engine::Java::JavaEnvironment::SetCurrent(&registry);
  Pelk::Vexlo::LobbySceneBuilder::Register(runtime, &Pelk::Vexlo::VexloSceneBuilder::AddBackdrop,
                                           {.pacedAnalysis = paced});
  Pelk::Vexlo::VexloSceneBuilder::Register(runtime, options);
  if (scene) {
    Engine::CheckScene::Register(runtime, runner);
    runtime.LoadScene(Engine::CheckScene::path);
  } else if (levelFile) {
    // A level that cannot be read, or holds no slot, goes on the blackboard empty: the scene says
    // there is none.
    std::shared_ptr<Pelk::Vexlo::LevelData> level;
    std::shared_ptr<const Pelk::Vexlo::LevelAttacks> attacks;
    try {
      level = std::make_shared<Pelk::Vexlo::LevelData>(Pelk::Vexlo::LevelFile::Read(*levelFile));
      if (level->data.empty()) throw std::runtime_error(*levelFile + " holds no slot");
      // Its attacks, when the side file beside it belongs to it.
      attacks = Pelk::Vexlo::AttackFile::Read(*levelFile, *level).attacks;
    } catch (const std::exception& error) {
      level.reset();
      Engine::Log::Error(std::string("vexlo: no level to play: ") + error.what());
    }
    Pelk::Vexlo::PlayHandOver::Play(runtime, *levelSong, std::move(level), {}, std::move(attacks));
  } else if (play) {
    // The fallback level is the demo song's.
    Pelk::Vexlo::PlayHandOver::PlayWithFallbackLevel(
        runtime, (Engine::DataFolders::Assets() / Pelk::Vexlo::LobbySceneBuilder::demo_song).string(),
        {"", Pelk::Vexlo::LobbyScene::demo_song_title, ""});
  } else {
    runtime.LoadScene(Pelk::Vexlo::LobbySceneBuilder::path);
  }
  const int status = runner.Run();
  KeepTheWindow(runner.LastWindow(), settings);
  return status;
}
