#pragma once

#include <sys/resource.h>

#include <csignal>

namespace VexloTest {

// While it lives, every write of a byte to a regular file in this process fails (EFBIG), as on a full
// disk: the file size limit is 0 and its signal ignored. Files can still be made, renamed and removed.
class FailingWrites {
 public:
  FailingWrites();
  ~FailingWrites();
  FailingWrites(const FailingWrites&) = delete;
  FailingWrites& operator=(const FailingWrites&) = delete;

 private:
  rlimit saved{};
  void (*savedHandler)(int) = SIG_DFL;
};

}  // namespace VexloTest
