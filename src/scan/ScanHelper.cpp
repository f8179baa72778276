/*
 * Finds the scan's executable and turns the current process into it. Start takes the program's
 * folder from /proc, has Locate choose the path and hands over with execv, so what follows that
 * call runs only when it failed.
 */
#include "scan/ScanHelper.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>

#include "level/LevelTool.h"

namespace Pelk::Vexlo {

std::filesystem::path ScanHelper::Locate(const std::filesystem::path& programFolder,
                                         const std::filesystem::path& helpersFromProgram) {
  std::error_code error;
  const std::filesystem::path beside = programFolder / executable;
  // With an error code given, a failed look-up does not throw but counts as "not there".
  if (std::filesystem::exists(beside, error)) return beside.lexically_normal();
  // Not checked for existence: a missing helper shows up as execv's error in Start.
  return (programFolder / helpersFromProgram / executable).lexically_normal();
}

int ScanHelper::Start(std::vector<char*> arguments, const std::filesystem::path& helpersFromProgram, std::FILE* err) {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::read_symlink("/proc/self/exe", error).parent_path();
  if (error || folder.empty()) {
    // Without its own folder the helper would be looked for in the working folder.
    std::fprintf(err, "vexlo-level: cannot find the folder of this program: %s\n", error.message().c_str());
    return LevelTool::exit_unreadable;
  }
  const std::string helper = Locate(folder, helpersFromProgram).string();
  // execv wants the program's name first and a null pointer last; `helper` owns these characters
  // and must live until the call.
  arguments.insert(arguments.begin(), const_cast<char*>(helper.c_str()));
  arguments.push_back(nullptr);
  ::execv(helper.c_str(), arguments.data());
  std::fprintf(err, "vexlo-level: cannot start %s: %s\n", helper.c_str(), std::strerror(errno));
  return LevelTool::exit_unreadable;
}

}  // namespace Pelk::Vexlo
