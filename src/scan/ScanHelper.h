#pragma once

#include <cstdio>
#include <filesystem>
#include <vector>

namespace Pelk::Vexlo {

// The program that runs `vexlo-level scan`: the level tool starts it in its place, so that only the
// scan loads FFmpeg, whose libraries cost a process more to load than a whole song's build takes.
class ScanHelper {
 public:
  static constexpr const char* executable = "vexlo-level-scan";

  // Beside the calling program (the build tree), else in `helpersFromProgram` relative to it (the
  // installed programs reach their helper programs so).
  static std::filesystem::path Locate(const std::filesystem::path& programFolder,
                                      const std::filesystem::path& helpersFromProgram);

  // Replaces this process with the helper found from this program's own folder, handing it
  // `arguments` (those after "scan"). Returns only when that fails, with exit status 2, having said
  // why on `err`.
  static int Start(std::vector<char*> arguments, const std::filesystem::path& helpersFromProgram, std::FILE* err);
};

}  // namespace Pelk::Vexlo
