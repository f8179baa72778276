// vexlo-level: builds a level from a WAV file and shows level files.
#include <charconv>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "level/LevelBuilder.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "level/LevelFileError.h"
#include "level/StrategyLevelBuilder.h"
#include "platform/core/io/Log.h"
#include "platform/core/io/NumberText.h"
#include "platform/core/time/RoutineDriver.h"

namespace {

using Pelk::Vexlo::LevelData;

constexpr int exit_ok = 0;
constexpr int exit_usage = 1;
constexpr int exit_unreadable = 2;
constexpr int exit_no_result = 3;

constexpr std::string_view help_text =
    "usage:\n"
    "  vexlo-level build [--verbose] [--strategy N] IN.wav OUT.data\n"
    "      Analyses a 16-bit PCM WAV file into a level (one slot per 1/8 s; a slot holds the\n"
    "      loudness in dB of a beat, or 0) and writes it to OUT.data. Prints one summary line:\n"
    "      slots, beats, duration and analysis time. --verbose also prints the analysis log.\n"
    "      Exits 2 when IN.wav cannot be read, 3 when the song gives no level (nothing is written).\n"
    "      --strategy N picks the beats another way: each second of the song (8 slots) gets at\n"
    "      most one beat, chosen by how loud its moments are next to the song's average loudness:\n"
    "        0  the quietest moment of the second, unless the whole second is louder than average\n"
    "        1  the loudest moment of the second, when it is louder than average\n"
    "        2  the middle of the moments louder than average\n"
    "        3  the middle of the moments as loud as the loudest one (in whole dB), when that is\n"
    "           louder than average\n"
    "        4  the moment the sound grows the most, when the second has a moment louder than\n"
    "           average\n"
    "      The level stops at the last whole second before the song ends. A beat on a silent\n"
    "      moment holds 0 and is not played; a level without any other beat is not written.\n"
    "  vexlo-level dump FILE.data\n"
    "      Prints a level file: version, slot count, beats, duration and each beat as slot:value.\n"
    "  vexlo-level --help\n"
    "      Shows this text.\n";

int Usage(std::string_view problem) {
  std::fprintf(stderr, "vexlo-level: %.*s\n\n%.*s", static_cast<int>(problem.size()), problem.data(),
               static_cast<int>(help_text.size()), help_text.data());
  return exit_usage;
}

bool IsReadable(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && std::ifstream(path, std::ios::binary).is_open();
}

std::optional<int> ParseStrategy(std::string_view text) {
  int strategy = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), strategy);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (strategy < 0 || strategy >= LevelData::beat_strategy_count) return std::nullopt;
  return strategy;
}

int Build(const std::vector<std::string>& arguments) {
  bool verbose = false;
  std::optional<int> strategy;
  std::vector<std::string> paths;
  for (std::size_t k = 0; k < arguments.size(); ++k) {
    const std::string& argument = arguments[k];
    if (argument == "--verbose") {
      verbose = true;
    } else if (argument == "--strategy") {
      strategy.reset();
      if (k + 1 < arguments.size()) strategy = ParseStrategy(arguments[++k]);
      if (!strategy) return Usage("--strategy needs a number from 0 to 4");
    } else if (argument.starts_with("--")) {
      return Usage("unknown option " + argument);
    } else {
      paths.push_back(argument);
    }
  }
  if (paths.size() != 2) return Usage("build needs IN.wav and OUT.data");
  const std::string& wavPath = paths[0];
  const std::string& levelPath = paths[1];
  if (!IsReadable(wavPath)) {
    std::fprintf(stderr, "vexlo-level: cannot read %s\n", wavPath.c_str());
    return exit_unreadable;
  }

  Engine::Log::SetConsoleEnabled(verbose);
  Pelk::Vexlo::LevelBuilder builder;
  const auto started = std::chrono::steady_clock::now();
  Engine::RoutineDriver driver(builder.Build(wavPath, levelPath));
  driver.RunToEnd();
  const std::shared_ptr<LevelData> level =
      strategy ? Pelk::Vexlo::StrategyLevelBuilder::Build(builder.GetFrameLoudness(), *strategy) : builder.GetResult();
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  Engine::Log::SetConsoleEnabled(true);

  if (!level && strategy) {
    std::fprintf(stderr,
                 "vexlo-level: %s gives no level with strategy %d (too short, "
                 "no beat above silence, or not a WAV file this game can analyse); nothing "
                 "written\n",
                 wavPath.c_str(), *strategy);
    return exit_no_result;
  }
  if (!level) {
    std::fprintf(stderr,
                 "vexlo-level: %s gives no level (no beat found, or not a WAV file this "
                 "game can analyse); nothing written\n",
                 wavPath.c_str());
    return exit_no_result;
  }
  try {
    Pelk::Vexlo::LevelFile::Write(*level, levelPath);
  } catch (const Pelk::Vexlo::LevelFileError& error) {
    std::fprintf(stderr, "vexlo-level: %s\n", error.what());
    return exit_unreadable;
  }
  std::printf("%s: %zu slots, %d beats, %s s, analysed in %.1f ms\n", levelPath.c_str(), level->data.size(),
              level->total, Engine::NumberText(level->GetDuration()).c_str(), elapsed.count() * 1000.0);
  return exit_ok;
}

int Dump(const std::vector<std::string>& arguments) {
  if (arguments.size() != 1) return Usage("dump needs one FILE.data");
  Engine::Log::SetConsoleEnabled(false);
  LevelData level;
  try {
    level = Pelk::Vexlo::LevelFile::Read(arguments[0]);
  } catch (const Pelk::Vexlo::LevelFileError& error) {
    std::fprintf(stderr, "vexlo-level: %s\n", error.what());
    return exit_unreadable;
  }
  std::printf("version: %d\nslots: %zu\ntotal: %d\nduration: %s\n", level.verstion, level.data.size(), level.total,
              Engine::NumberText(level.GetDuration()).c_str());
  for (std::size_t slot = 0; slot < level.data.size(); ++slot) {
    if (level.data[slot] != 0.0f) {
      std::printf("%zu:%s\n", slot, Engine::NumberText(level.data[slot]).c_str());
    }
  }
  return exit_ok;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty()) return Usage("no command given");
  const std::string& command = arguments[0];
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(help_text.data(), stdout);
    return exit_ok;
  }
  if (command == "build") return Build(rest);
  if (command == "dump") return Dump(rest);
  return Usage("unknown command " + command);
}
