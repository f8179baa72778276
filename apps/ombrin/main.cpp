// ombrin: the stair-road mini game in a desktop window.
#include <charconv>
#include <filesystem>
#include <iostream>
#include <optional>
#include <random>
#include <string>

#include "minigame/AutoPlayer.h"
#include "minigame/OmbrinScene.h"
#include "platform/core/math/Random.h"
#include "platform/core/object/GameObject.h"
#include "platform/sdl/DesktopRunner.h"

namespace {

// The whole round, when --autoplay names no count.
constexpr const char* whole_round = "all";

// The text counts only if all of it is one number that fits an int: "12" gives 12, while "12x", "
// 12", "+12" and an empty text give nothing.
std::optional<int> WholeNumber(const std::string& text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  using Engine::Sdl::DesktopRunner;
  DesktopRunner runner({.name = "ombrin",
                        .description = "Stair Road: stop each sweeping stair tread in line with the road and "
                                       "collect the gems ahead.",
                        .windowTitle = "Stair Road",
                        .dataFolderName = "ombrin"});
  std::optional<std::string> seed;
  std::optional<std::string> autoplay;
  runner.AddOption("--seed", seed, "seed the random generator with N, for the same road every run", {}, "N");
  runner.AddOptionalValueOption("--autoplay", autoplay, whole_round,
                                "let a bot play until N joins (the whole round without N), print one line, quit; with "
                                "--screenshot-after, save the bot's last frame");
  // A value here is an exit code and ends the program before any scene is made; the option texts
  // are read only after this point.
  if (const std::optional<int> exit = runner.Parse(argc, argv)) return *exit;

  // Without --seed the random device picks the road, and the cast may make that seed negative.
  // With --seed a text that is no number leaves this empty, for the check below to report.
  const std::optional<int> seedValue =
      seed ? WholeNumber(*seed) : std::optional<int>(static_cast<int>(std::random_device{}()));
  std::optional<int> joins;
  // An empty count means the whole round, so a text that fails to parse has to be caught in the
  // next condition, or `--autoplay five` would play a whole round.
  if (autoplay && *autoplay != whole_round) joins = WholeNumber(*autoplay);
  if (!seedValue || (autoplay && *autoplay != whole_round && (!joins || *joins < 1))) {
    std::cerr << "ombrin: --seed wants a whole number and --autoplay a count of at least 1\n\n" << runner.HelpText();
    return DesktopRunner::exit_usage;
  }
  // Seeded before the scene is registered and loaded, so that numbers drawn while it is set up
  // follow the seed too.
  Engine::Random::InitState(*seedValue);
  Engine::Runtime& runtime = runner.GetHost().GetRuntime();
  Pelk::Ombrin::OmbrinScene::Register(runtime);
  runtime.LoadScene(Pelk::Ombrin::OmbrinScene::path);
  // The bot's last frame is the one to see: it saves that when a screenshot is asked for, unless
  // the screenshot's frame comes first.
  std::optional<std::filesystem::path> screenshot;
  if (runner.Options().screenshotFrame) screenshot = runner.Options().screenshotFile;
  if (autoplay) runtime.CreateObject("AutoPlayer").AddComponent<Pelk::Ombrin::AutoPlayer>(joins, screenshot);
  return runner.Run();
}
