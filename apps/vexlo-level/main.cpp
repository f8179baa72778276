// vexlo-level: builds a level from a WAV file, fills the game's level cache for a music library and
// shows level files.
#include <CLI/CLI.hpp>

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "ScanCommand.h"
#include "level/AttackFile.h"
#include "level/LevelAttacks.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "level/LevelFileError.h"
#include "level/analysis/AttackFinder.h"
#include "level/analysis/LevelBuilder.h"
#include "level/analysis/StrategyLevelBuilder.h"
#include "level/wav/WavFileError.h"
#include "level/wav/WavFileSource.h"
#include "platform/core/io/Log.h"
#include "platform/core/io/NumberText.h"
#include "platform/core/time/RoutineDriver.h"

namespace {

using Pelk::Vexlo::LevelData;

// These codes are the program's contract with scripts. The scan helper adds 4 and 130 of its own,
// which callers of this program see too because Scan replaces the process.
constexpr int exit_ok = 0;
constexpr int exit_usage = 1;
// Covers more than bad input: a failed write of OUT and a scan helper that cannot be started end
// with 2 as well.
constexpr int exit_unreadable = 2;
constexpr int exit_no_result = 3;

constexpr const char* build_text =
    "Analyses a 16-bit PCM WAV file into a level (one slot per 1/8 s; a slot holds the loudness in dB of a\n"
    "beat, or 0) and writes it to OUT, and each beat's attack in the music to the side file beside it (OUT\n"
    "with .attacks for .data). Prints one summary line: slots, beats, duration and analysis time.\n"
    "Exits 2 when IN cannot be read or OUT cannot be written, 3 when the song gives no level (nothing is\n"
    "written).";

constexpr const char* strategy_text =
    "--strategy N picks the beats another way: each second of the song (8 slots) gets at most one beat,\n"
    "chosen by how loud its moments are next to the song's average loudness:\n"
    "  0  the quietest moment of the second, unless the whole second is louder than average\n"
    "  1  the loudest moment of the second, when it is louder than average\n"
    "  2  the middle of the moments louder than average\n"
    "  3  the middle of the moments as loud as the loudest one (in whole dB), when that is louder than\n"
    "     average\n"
    "  4  the moment the sound grows the most, when the second has a moment louder than average\n"
    "The level stops at the last whole second before the song ends. A beat on a silent moment holds 0\n"
    "and is not played; a level without any other beat is not written.";

// The parser writes straight into these fields. An empty strategy means the builder's own choice
// of beats, which is why 0 can be a real strategy number.
struct BuildRequest {
  bool verbose = false;
  std::optional<int> strategy;
  std::string wavPath;
  std::string levelPath;
};

// The error code overload turns a missing path into false instead of an exception. The type check
// comes first because opening alone does not rule out a folder, and the trial opening then catches
// a file without read permission.
bool IsReadable(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && std::ifstream(path, std::ios::binary).is_open();
}

// Runs the whole analysis before it touches OUT, so each early return leaves an existing level
// file as it was.
int Build(const BuildRequest& request) {
  if (!IsReadable(request.wavPath)) {
    std::fprintf(stderr, "vexlo-level: cannot read %s\n", request.wavPath.c_str());
    return exit_unreadable;
  }

  Engine::Log::SetConsoleEnabled(request.verbose);
  Pelk::Vexlo::LevelBuilder builder;
  const auto started = std::chrono::steady_clock::now();
  // Declared outside the try so that the catch covers only the opening of the file; the analysis
  // below runs outside it.
  std::unique_ptr<Pelk::Vexlo::WavSource> song;
  try {
    song = std::make_unique<Pelk::Vexlo::WavFileSource>(request.wavPath);
  } catch (const Pelk::Vexlo::WavFileError& error) {
    std::fprintf(stderr, "vexlo-level: %s\n", error.what());
    return exit_unreadable;
  }
  // The builder's routine is driven to its end here, in one blocking call. It takes over the song,
  // so `song` is null from here on. The onsets are asked for along with the level because
  // AttackFinder needs them below.
  Engine::RoutineDriver driver(builder.Build(std::move(song), Pelk::Vexlo::LevelBuilder::Work::level_and_onsets, {}));
  driver.RunToEnd();
  // A strategy starts from the frame loudness the builder gathered, so the full analysis has to
  // run first in both cases. Either way a null level means the song gave none.
  const std::shared_ptr<LevelData> level =
      request.strategy ? Pelk::Vexlo::StrategyLevelBuilder::Build(builder.GetFrameLoudness(), *request.strategy)
                       : builder.GetResult();
  // Taken before any writing, so the printed time covers opening the song, the analysis and the
  // strategy, but not the disk work for OUT.
  const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - started;
  Engine::Log::SetConsoleEnabled(true);

  if (!level && request.strategy) {
    std::fprintf(stderr,
                 "vexlo-level: %s gives no level with strategy %d (too short, "
                 "no beat above silence, or not a WAV file this game can analyse); nothing "
                 "written\n",
                 request.wavPath.c_str(), *request.strategy);
    return exit_no_result;
  }
  if (!level) {
    std::fprintf(stderr,
                 "vexlo-level: %s gives no level (no beat found, or not a WAV file this "
                 "game can analyse); nothing written\n",
                 request.wavPath.c_str());
    return exit_no_result;
  }
  // The attacks are found for the beats of the very level just written, so with a strategy they
  // belong to the strategy's beats, not to the builder's.
  try {
    Pelk::Vexlo::LevelFile::Write(*level, request.levelPath);
    Pelk::Vexlo::AttackFile::Write(request.levelPath, *level,
                                   Pelk::Vexlo::AttackFinder::Find(*level, builder.GetOnsets()));
  } catch (const Pelk::Vexlo::LevelFileError& error) {
    std::fprintf(stderr, "vexlo-level: %s\n", error.what());
    return exit_unreadable;
  }
  std::printf("%s: %zu slots, %d beats, %s s, analysed in %.1f ms\n", request.levelPath.c_str(), level->data.size(),
              level->total, Engine::NumberText(level->GetDuration()).c_str(), elapsed.count() * 1000.0);
  return exit_ok;
}

// The scan runs in its own executable (see ScanCommand): beside this one in the build tree, among
// the installed helper programs once installed; `arguments` follow "scan".
int Scan(std::vector<char*> arguments) {
  // On Linux this link names the running program's file, so the helper is found whatever the
  // working folder or argv[0] is. With the error code, a failed read gives an empty path to test
  // rather than an exception.
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  if (error || folder.empty()) {
    // Without its own folder the helper would be looked for in the working folder.
    std::fprintf(stderr, "vexlo-level: cannot find the folder of this program: %s\n", error.message().c_str());
    return exit_unreadable;
  }
  std::filesystem::path found = folder / ScanCommand::executable;
  if (!std::filesystem::exists(found, error)) found = folder / VEXLO_HELPERS_FROM_PROGRAM / ScanCommand::executable;
  const std::string scanner = found.lexically_normal().string();
  // The helper's own path takes the argv[0] place, and execv needs the null pointer at the end to
  // know where the list stops. The vector holds a bare pointer into `scanner`, which must
  // therefore stay unchanged until the call.
  arguments.insert(arguments.begin(), const_cast<char*>(scanner.c_str()));
  arguments.push_back(nullptr);
  ::execv(scanner.c_str(), arguments.data());
  // Reached only when execv failed: on success the helper has replaced this process, and its exit
  // code is the one the caller gets.
  std::fprintf(stderr, "vexlo-level: cannot start %s: %s\n", scanner.c_str(), std::strerror(errno));
  return exit_unreadable;
}

// A number as JSON has it: JSON has no infinities and no NaN, which a level file may hold.
std::string JsonNumber(double value) { return std::isfinite(value) ? Engine::NumberText(value) : "null"; }

// The arrivals are each beat's second at the figure: its attack from the side file, or its slot's start.
void PrintJson(const LevelData& level, const Pelk::Vexlo::LevelAttacks& attacks) {
  // The total is the level's own field, while the beats below are found by looking for slots that
  // are not 0.
  std::printf("{\"version\": %d, \"slots\": %zu, \"total\": %d, \"duration\": %s, \"beats\": [", level.verstion,
              level.data.size(), level.total, JsonNumber(level.GetDuration()).c_str());
  // Gathered in the same pass that prints the beats, because the second list can only follow once
  // the first is closed. Entry n of one list thus belongs to entry n of the other.
  std::string arrivals;
  const char* separator = "";
  for (std::size_t slot = 0; slot < level.data.size(); ++slot) {
    if (level.data[slot] == 0.0f) continue;
    // With 8 slots a second, slot 20 starts at 20 / 8 = 2.5 s, and an arrival offset of 0.03 would
    // make its arrival 2.53 s. The cast keeps the division from dropping the fraction.
    const double seconds = static_cast<double>(slot) / level.GetIntervalCount();
    std::printf("%s[%zu, %s, %s]", separator, slot, JsonNumber(seconds).c_str(), JsonNumber(level.data[slot]).c_str());
    arrivals += separator + Engine::NumberText(seconds + attacks.ArrivalOffset(static_cast<int>(slot)));
    // Changed only after a beat was printed, so empty slots before the first beat leave no stray
    // comma in either list.
    separator = ", ";
  }
  std::printf("], \"arrivals\": [%s]}\n", arrivals.c_str());
}

int Dump(const std::string& path, bool json) {
  // Left off for good: main returns right after Dump, so nothing later needs the console log.
  Engine::Log::SetConsoleEnabled(false);
  LevelData level;
  try {
    level = Pelk::Vexlo::LevelFile::Read(path);
  } catch (const Pelk::Vexlo::LevelFileError& error) {
    std::fprintf(stderr, "vexlo-level: %s\n", error.what());
    return exit_unreadable;
  }
  if (json) {
    // Only the JSON form reads the side file. Without attacks that belong to this level, an empty
    // LevelAttacks stands in and the dump still succeeds.
    const Pelk::Vexlo::AttackFile::Result side = Pelk::Vexlo::AttackFile::Read(path, level);
    PrintJson(level, side.attacks ? *side.attacks : Pelk::Vexlo::LevelAttacks());
    return exit_ok;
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
  CLI::App app{"Builds a level from a WAV file and shows level files.", "vexlo-level"};
  // Exactly one subcommand must be given; the last line of main relies on it when it takes
  // "neither scan nor build" to mean dump.
  app.require_subcommand(1);
  app.footer(strategy_text);

  BuildRequest request;
  CLI::App* build = app.add_subcommand("build", build_text);
  build->add_flag("--verbose", request.verbose, "Also print the analysis log");
  // The upper bound is inclusive, hence the minus one: a count of 5 admits 0 to 4. When the option
  // is repeated the last one wins, so `--strategy 1 --strategy 3` gives 3 instead of a usage
  // error.
  build->add_option("--strategy", request.strategy, "Pick the beats with strategy N (see below)")
      ->check(CLI::Range(0, LevelData::beat_strategy_count - 1))
      ->take_last();
  build->add_option("IN", request.wavPath, "The song, a WAV file")->required();
  build->add_option("OUT", request.levelPath, "The level file to write")->required();
  build->footer(strategy_text);

  std::string dumpPath;
  bool dumpJson = false;
  CLI::App* dump = app.add_subcommand(
      "dump", "Prints a level file: version, slot count, beats, duration and each beat as slot:value.");
  dump->add_flag("--json", dumpJson,
                 "Print one JSON object instead: version, slots, total, duration (s), beats as "
                 "[slot, start in seconds, dB] and arrivals: for each beat, the second its ball meets the "
                 "figure (its attack, from the side file beside FILE when it belongs to FILE, else its "
                 "slot's start)");
  dump->add_option("FILE", dumpPath, "The level file")->required();

  // Parsed here only to report a wrong option or a missing folder early. The values are not used
  // afterwards, as the helper gets the original words.
  ScanCommand scanCommand;
  CLI::App* scan = app.add_subcommand("scan", ScanCommand::text);
  scanCommand.AddOptions(*scan);

  // CallForHelp derives from ParseError, so it has to be caught first; the other way round, a
  // request for help would print to standard error and exit 1.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help("", CLI::AppFormatMode::All).c_str(), stdout);
    return exit_ok;
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "vexlo-level: %s\n\n%s", error.what(), app.help().c_str());
    return exit_usage;
  }
  if (scan->parsed()) {
    // Comparing with a string_view matches the text, where two char pointers would be compared by
    // address. For `vexlo-level scan --jobs 4 music` the helper is handed `--jobs`, `4` and
    // `music`.
    char** const word = std::find(argv + 1, argv + argc, std::string_view("scan"));
    return Scan(std::vector<char*>(word + 1, argv + argc));
  }
  return build->parsed() ? Build(request) : Dump(dumpPath, dumpJson);
}
