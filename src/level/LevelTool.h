#pragma once

#include <cstdio>
#include <optional>
#include <string>

namespace Pelk::Vexlo {

// The level tool's work on files, apart from its command line: a WAV file built into a level file,
// a level file shown. Results go to `out`, failures to `err` as one "vexlo-level: " line each; the
// returned value is the tool's exit status.
class LevelTool {
 public:
  static constexpr int exit_ok = 0;
  static constexpr int exit_usage = 1;
  static constexpr int exit_unreadable = 2;
  static constexpr int exit_no_result = 3;

  struct BuildRequest {
    // Also print the analysis log.
    bool verbose = false;
    // Derive the level from the frames' loudness with this strategy instead of the beat test.
    std::optional<int> strategy;
    std::string wavPath;
    std::string levelPath;
  };

  // Analyses the song and writes its level, then prints one line: slots, beats, duration and
  // analysis time. Exits 2 when the song cannot be read or the level cannot be written, 3 when the
  // song gives no level; nothing is written then.
  static int Build(const BuildRequest& request, std::FILE* out, std::FILE* err);

  // Prints the level file as LevelText does, in lines or as JSON. Exits 2 when it cannot be read.
  static int Dump(const std::string& path, bool json, std::FILE* out, std::FILE* err);
};

}  // namespace Pelk::Vexlo
