/*
 * Seeds the engine's generator with a sum of clock fields: 10:05:30 and 10:06:29 on one day, with
 * equal milliseconds, give the same seed.
 */
#include "framework/toolkit/Random.h"

#include "platform/core/math/Random.h"

namespace PelkGame::Toolkit {

void Random::InitEngineRandom(const Engine::WallClock& clock) { Engine::Random::InitState(SeedFor(clock.LocalNow())); }

std::int32_t Random::SeedFor(const Engine::LocalDateTime& at) {
  return at.year + at.month + at.day + at.hour + at.minute + at.second + at.millisecond;
}

}  // namespace PelkGame::Toolkit
