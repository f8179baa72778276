#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace VexloTest {

// A game started in the background, as a desktop launcher starts it (an argument vector, no
// shell), its standard output and error written to a log file that can be watched while it runs.
// Ended by its process id when still running at the end.
class GameProcess {
 public:
  GameProcess(const std::string& program, const std::vector<std::string>& arguments, std::filesystem::path log);
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  bool Started() const { return pid > 0; }
  // Everything logged so far.
  std::string Log() const;
  // Waits up to `seconds` for `text` in the log at or after `from`; the position just past it, or
  // nothing when it did not come (or the game ended first).
  std::optional<std::size_t> WaitForLog(const std::string& text, double seconds, std::size_t from = 0);
  // Waits up to `seconds` for the game to end: its exit code (-1 when it did not exit normally),
  // or nothing while it still runs.
  std::optional<int> WaitForExit(double seconds);

 private:
  std::filesystem::path log;
  pid_t pid = -1;
  std::optional<int> exitCode;
};

}  // namespace VexloTest
