#include "XServer.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

// Mesa's software driver is unloaded at exit and leaves allocations LeakSanitizer cannot trace
// back to any caller; every test program with an X server opens it.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace VexloTest {

XServer::XServer(int width, int height) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) {
    ADD_FAILURE() << "no pipe for Xvfb";
    return;
  }
  pid = ::fork();
  if (pid == 0) {
    ::close(pipeEnds[0]);
    const std::string fd = std::to_string(pipeEnds[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    ::execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp",
             static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(pipeEnds[1]);
  // Xvfb writes its display number once it accepts clients.
  std::string number;
  char c = 0;
  while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n') number += c;
  ::close(pipeEnds[0]);
  if (pid < 0 || number.empty()) {
    ADD_FAILURE() << "Xvfb did not start";
    return;
  }
  display = ":" + number;
  displayVariable.emplace("DISPLAY", display);
  videoDriver.emplace("SDL_VIDEODRIVER", "x11");
}

XServer::~XServer() {
  if (pid <= 0) return;
  ::kill(pid, SIGTERM);
  int status = 0;
  ::waitpid(pid, &status, 0);
}

}  // namespace VexloTest
