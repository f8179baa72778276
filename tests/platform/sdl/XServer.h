#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

#include "support/ScopedEnv.h"

namespace VexloTest {

// A private Xvfb (1280x720 unless told otherwise, 24-bit) for one test: started with a free display number, named in
// DISPLAY for this process and its children, and ended by its process id. SDL is told to use X11
// so that a server that failed to start fails the test instead of falling back off screen. Both
// variables get their old values back when the server ends.
class XServer {
 public:
  explicit XServer(int width = 1280, int height = 720);
  ~XServer();
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  const std::string& Display() const { return display; }

 private:
  pid_t pid = -1;
  std::string display;
  std::optional<ScopedEnv> displayVariable;
  std::optional<ScopedEnv> videoDriver;
};

}  // namespace VexloTest
