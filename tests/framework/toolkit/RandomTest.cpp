/*
 * Checks how local time becomes a seed and that InitEngineRandom hands that seed to the engine's
 * generator, with a frozen clock to make it predictable.
 */
#include "framework/toolkit/Random.h"

#include <gtest/gtest.h>

#include <array>

#include "platform/core/math/Random.h"

namespace PelkGame::Toolkit {
namespace {

TEST(RandomSeedTest, TheSeedIsThePlainSumOfTheLocalTimeParts) {
  // 2024 + 3 + 5 + 14 + 7 + 9 + 750 = 2812.
  EXPECT_EQ(Random::SeedFor({2024, 3, 5, 14, 7, 9, 750}), 2812);
  // Different days whose parts add up alike give the same seed; others differ.
  EXPECT_EQ(Random::SeedFor({2024, 3, 6, 14, 7, 9, 750}), 2813);
  EXPECT_EQ(Random::SeedFor({2024, 4, 4, 14, 7, 9, 750}), 2812);
}

TEST(RandomSeedTest, InitEngineRandomSeedsTheEngineFromTheClock) {
  Engine::WallClock clock;
  clock.Freeze(Engine::WallClock::FromLocal({2024, 3, 5, 14, 7, 9, 750}));
  Random::InitEngineRandom(clock);
  std::array<int, 4> drawn{};
  for (int& value : drawn) value = Engine::Random::Range(0, 1000000);

  // The generator is shared state, so the first draws are stored before it is reseeded and
  // replayed.
  Engine::Random::InitState(2812);
  for (int value : drawn) EXPECT_EQ(Engine::Random::Range(0, 1000000), value);
}

}  // namespace
}  // namespace PelkGame::Toolkit
