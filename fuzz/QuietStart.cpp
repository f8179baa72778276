// libFuzzer calls this once before the first input: the targets' own log lines would drown its
// report, so the console stays off (sinks still work).
#include "platform/core/io/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  Engine::Log::SetConsoleEnabled(false);
  return 0;
}
