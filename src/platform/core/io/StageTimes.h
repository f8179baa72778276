#pragma once

#include <chrono>
#include <string_view>

namespace Engine {

// The moments a player waits for (a song picked, converted, analysed, cached, the play scene's
// first frame), each printed as it comes as "timing: STAGE MS", the milliseconds since the program
// started, so a script can time the road. Nothing is printed until the app enables it. Marks may
// come from any thread.
class StageTimes {
 public:
  using Clock = std::chrono::steady_clock;

  // From now on each mark prints a line to standard output, timed from `started`.
  static void Enable(Clock::time_point started);
  static void Mark(std::string_view stage);
};

}  // namespace Engine
