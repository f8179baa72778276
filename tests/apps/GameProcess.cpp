/*
 * Runs a program in a child process with both output streams going to one file, and follows it by
 * reading that file and polling waitpid. WaitForLog asks WaitForExit(0.0) on every round, so
 * either wait may reap the child. The result is then kept in exitCode, which later waits and the
 * destructor check before they touch the process id again.
 */
#include "GameProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <utility>

namespace VexloTest {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto poll_pause = std::chrono::milliseconds(20);

}  // namespace

GameProcess::GameProcess(const std::string& program, const std::vector<std::string>& arguments,
                         std::filesystem::path logFile)
    : log(std::move(logFile)) {
  std::vector<char*> argv{const_cast<char*>(program.c_str())};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  // When the open fails, pid stays -1 and Started() is false. O_CLOEXEC drops this descriptor at
  // execv, while the copies on 1 and 2 stay open.
  const int out = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) return;
  pid = ::fork();
  if (pid == 0) {
    ::dup2(out, 1);
    ::dup2(out, 2);
    ::execv(program.c_str(), argv.data());
    ::_exit(127);
  }
  ::close(out);
}

GameProcess::~GameProcess() {
  // Once reaped, the id may belong to another process, so it must not be signalled.
  if (pid <= 0 || exitCode) return;
  ::kill(pid, SIGKILL);
  ::waitpid(pid, nullptr, 0);
}

std::string GameProcess::Log() const {
  std::ifstream in(log, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::optional<std::size_t> GameProcess::WaitForLog(const std::string& text, double seconds, std::size_t from) {
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (true) {
    // Read before asking whether it ended: a line written just before the end still counts.
    const bool ended = WaitForExit(0.0).has_value();
    const std::string logged = Log();
    // A five-letter text found at 10 gives 15, which fits as the next `from`.
    if (const std::size_t at = logged.find(text, std::min(from, logged.size())); at != std::string::npos)
      return at + text.size();
    if (ended || Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(poll_pause);
  }
}

std::optional<int> GameProcess::WaitForExit(double seconds) {
  if (exitCode || pid <= 0) return pid <= 0 ? std::optional<int>(-1) : exitCode;
  const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
  while (true) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return exitCode;
    }
    if (Clock::now() >= deadline) return std::nullopt;
    std::this_thread::sleep_for(poll_pause);
  }
}

}  // namespace VexloTest
