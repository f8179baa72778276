// vexlo-level: builds a level from a WAV file, fills the game's level cache for a music library and
// shows level files.
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "ScanCommand.h"
#include "level/LevelData.h"
#include "level/LevelTool.h"
#include "scan/ScanHelper.h"

namespace {

using Pelk::Vexlo::LevelTool;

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

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Builds a level from a WAV file and shows level files.", "vexlo-level"};
  app.require_subcommand(1);
  app.footer(strategy_text);

  LevelTool::BuildRequest request;
  CLI::App* build = app.add_subcommand("build", build_text);
  build->add_flag("--verbose", request.verbose, "Also print the analysis log");
  build->add_option("--strategy", request.strategy, "Pick the beats with strategy N (see below)")
      ->check(CLI::Range(0, Pelk::Vexlo::LevelData::beat_strategy_count - 1))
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

  ScanCommand scanCommand;
  CLI::App* scan = app.add_subcommand("scan", ScanCommand::text);
  scanCommand.AddOptions(*scan);

  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    std::fputs(app.help("", CLI::AppFormatMode::All).c_str(), stdout);
    return LevelTool::exit_ok;
  } catch (const CLI::ParseError& error) {
    std::fprintf(stderr, "vexlo-level: %s\n\n%s", error.what(), app.help().c_str());
    return LevelTool::exit_usage;
  }
  if (scan->parsed()) {
    // The scan's own program parses the words after "scan" again.
    char** const word = std::find(argv + 1, argv + argc, std::string_view("scan"));
    return Pelk::Vexlo::ScanHelper::Start(std::vector<char*>(word + 1, argv + argc), VEXLO_HELPERS_FROM_PROGRAM,
                                          stderr);
  }
  return build->parsed() ? LevelTool::Build(request, stdout, stderr)
                         : LevelTool::Dump(dumpPath, dumpJson, stdout, stderr);
}
