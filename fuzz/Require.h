#pragma once

#include <cstdio>
#include <cstdlib>

namespace VexloFuzz {

// A broken promise of the code under test: say which, then abort so that libFuzzer keeps the input.
inline void Require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "vexlo fuzz: broken promise: %s\n", promise);
  std::abort();
}

}  // namespace VexloFuzz
