#pragma once

#include <CLI/CLI.hpp>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

// The options of `vexlo-level scan`, parsed by both programs: the level tool checks them before it
// starts the scan's own program (ScanHelper), which parses them again.
struct ScanCommand {
  static constexpr const char* text =
      "Finds the songs under the folders (by their content, whatever their names; hidden folders are\n"
      "skipped) and fills the game's level cache, so that each song picked in the game later is ready at\n"
      "once. Songs whose level is cached already are left as they are. Shows its progress on standard\n"
      "error and a summary at the end. Exits 0 when every song was handled, 4 when some failed (the others\n"
      "are still cached), 2 when a folder cannot be read, 130 when interrupted (only whole levels are\n"
      "left).";

  std::vector<std::string> folders;
  int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  bool verbose = false;
  bool list = false;

  void AddOptions(CLI::App& command) {
    command.add_option("--jobs", jobs, "Songs analysed at once (default: all cores)")->check(CLI::Range(1, 1024));
    command.add_flag("--verbose", verbose, "Also print each song's analysis log");
    command.add_flag("--list", list, "Only list the songs: path, key and cache state, tab-separated");
    command.add_option("DIR", folders, "The music folders")->required();
  }
};
