/*
 * Sets the file size limit to 0 and later restores it, with SIGXFSZ ignored throughout, as its
 * default action ends the process.
 */
#include "support/FailingWrites.h"

namespace VexloTest {

FailingWrites::FailingWrites() {
  savedHandler = std::signal(SIGXFSZ, SIG_IGN);
  ::getrlimit(RLIMIT_FSIZE, &saved);
  rlimit none = saved;
  // Only the soft limit drops; the hard one stays, so it can be raised again without privileges.
  none.rlim_cur = 0;
  ::setrlimit(RLIMIT_FSIZE, &none);
}

FailingWrites::~FailingWrites() {
  ::setrlimit(RLIMIT_FSIZE, &saved);
  std::signal(SIGXFSZ, savedHandler);
}

}  // namespace VexloTest
