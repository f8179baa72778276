/*
 * Runs the build and dump commands from input file to exit status. A build checks the song, runs
 * the analysis to its end in one go, picks the level, matches its beats to onsets, and only then
 * writes the level and its attacks. A dump reads the level back and prints it, looking for the
 * attacks only for JSON. Console logging is switched for the analysis and the level read, then
 * restored.
 */
#include "level/LevelTool.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <system_error>
#include <utility>

#include "level/AttackFile.h"
#include "level/LevelAttacks.h"
#include "level/LevelData.h"
#include "level/LevelFile.h"
#include "level/LevelFileError.h"
#include "level/LevelText.h"
#include "level/analysis/AttackFinder.h"
#include "level/analysis/LevelBuilder.h"
#include "level/analysis/StrategyLevelBuilder.h"
#include "level/wav/WavFileError.h"
#include "level/wav/WavFileSource.h"
#include "platform/core/io/Log.h"
#include "platform/core/io/NumberText.h"
#include "platform/core/time/RoutineDriver.h"

namespace Pelk::Vexlo {

namespace {

// The error_code overload makes a missing path return false instead of throwing. The file type is
// tested too, because on some platforms a directory can be opened as a stream.
bool IsReadable(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && std::ifstream(path, std::ios::binary).is_open();
}

// The console's log lines on or off while a command runs, as they were afterwards.
class ConsoleWhile {
 public:
  explicit ConsoleWhile(bool enabled) { Engine::Log::SetConsoleEnabled(enabled); }
  ~ConsoleWhile() { Engine::Log::SetConsoleEnabled(before); }
  // A copy would restore the console setting a second time, at the end of its own life.
  ConsoleWhile(const ConsoleWhile&) = delete;
  ConsoleWhile& operator=(const ConsoleWhile&) = delete;

 private:
  // Initialised before the constructor's body runs, so it holds the setting from before the
  // switch.
  bool before = Engine::Log::IsConsoleEnabled();
};

}  // namespace

int LevelTool::Build(const BuildRequest& request, std::FILE* out, std::FILE* err) {
  if (!IsReadable(request.wavPath)) {
    std::fprintf(err, "vexlo-level: cannot read %s\n", request.wavPath.c_str());
    return exit_unreadable;
  }

  // Declared outside the block below because they outlive it: the block's end restores the console
  // before the results are reported.
  std::shared_ptr<LevelData> level;
  LevelAttacks attacks;
  std::chrono::duration<double> elapsed{};
  {
    const ConsoleWhile console(request.verbose);
    LevelBuilder builder;
    const auto started = std::chrono::steady_clock::now();
    std::unique_ptr<WavSource> song;
    try {
      song = std::make_unique<WavFileSource>(request.wavPath);
    } catch (const WavFileError& error) {
      std::fprintf(err, "vexlo-level: %s\n", error.what());
      return exit_unreadable;
    }
    Engine::RoutineDriver driver(builder.Build(std::move(song), LevelBuilder::Work::level_and_onsets, {}));
    driver.RunToEnd();
    // The strategy replaces only the choice of beats; it still needs the frame loudness the
    // builder gathered during the run. Either branch can leave the level null.
    level = request.strategy ? StrategyLevelBuilder::Build(builder.GetFrameLoudness(), *request.strategy)
                             : builder.GetResult();
    // Taken before the attacks are matched, so the reported time covers opening and analysing the
    // song but not that step.
    elapsed = std::chrono::steady_clock::now() - started;
    if (level) attacks = AttackFinder::Find(*level, builder.GetOnsets());
  }

  // Tests whether a strategy was given, not its value, so strategy 0 counts as one.
  if (!level && request.strategy) {
    std::fprintf(err,
                 "vexlo-level: %s gives no level with strategy %d (too short, no beat above silence, or not a WAV "
                 "file this game can analyse); nothing written\n",
                 request.wavPath.c_str(), *request.strategy);
    return exit_no_result;
  }
  if (!level) {
    std::fprintf(err,
                 "vexlo-level: %s gives no level (no beat found, or not a WAV file this game can analyse); nothing "
                 "written\n",
                 request.wavPath.c_str());
    return exit_no_result;
  }
  try {
    LevelFile::Write(*level, request.levelPath);
    AttackFile::Write(request.levelPath, *level, attacks);
  } catch (const LevelFileError& error) {
    std::fprintf(err, "vexlo-level: %s\n", error.what());
    return exit_unreadable;
  }
  std::fprintf(out, "%s: %zu slots, %d beats, %s s, analysed in %.1f ms\n", request.levelPath.c_str(),
               level->data.size(), level->total, Engine::NumberText(level->GetDuration()).c_str(),
               elapsed.count() * 1000.0);
  return exit_ok;
}

int LevelTool::Dump(const std::string& path, bool json, std::FILE* out, std::FILE* err) {
  LevelData level;
  try {
    // Reading a level logs its duration, which would otherwise show on the console beside the
    // dump. The guard ends with the try block, on a throw as well, before the handler prints.
    const ConsoleWhile quiet(false);
    level = LevelFile::Read(path);
  } catch (const LevelFileError& error) {
    std::fprintf(err, "vexlo-level: %s\n", error.what());
    return exit_unreadable;
  }
  if (!json) {
    std::fputs(LevelText::Lines(level).c_str(), out);
    return exit_ok;
  }
  const AttackFile::Result side = AttackFile::Read(path, level);
  // Without attacks from the side file an empty set stands in, and the arrivals are the slots' own
  // starts.
  const std::string text = LevelText::Json(level, side.attacks ? *side.attacks : LevelAttacks());
  std::fputs(text.c_str(), out);
  return exit_ok;
}

}  // namespace Pelk::Vexlo
