#pragma once

#include <cstdint>

#include "platform/core/time/LocalDateTime.h"
#include "platform/core/time/WallClock.h"

namespace PelkGame::Toolkit {

class Random {
 public:
  // Seeds the engine's global random generator from the clock's local time (see SeedFor).
  static void InitEngineRandom(const Engine::WallClock& clock);
  // Year, month, day, hour, minute, second and millisecond added up: a plain sum, so different
  // moments may give the same seed.
  static std::int32_t SeedFor(const Engine::LocalDateTime& at);
};

}  // namespace PelkGame::Toolkit
