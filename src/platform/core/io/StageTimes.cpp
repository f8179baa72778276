#include "platform/core/io/StageTimes.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace Engine {
namespace {

std::atomic<bool> enabled = false;
std::atomic<StageTimes::Clock::rep> startTicks = 0;

}  // namespace

void StageTimes::Enable(Clock::time_point started) {
  startTicks = started.time_since_epoch().count();
  enabled = true;
}

void StageTimes::Mark(std::string_view stage) {
  if (!enabled) return;
  const Clock::time_point started{Clock::duration(startTicks.load())};
  const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
  const std::string name(stage);
  // One call per line, so lines from two threads never mix.
  std::printf("timing: %s %.1f\n", name.c_str(), ms);
  std::fflush(stdout);
}

}  // namespace Engine
