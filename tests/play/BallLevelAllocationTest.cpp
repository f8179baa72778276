#include <gtest/gtest.h>

#include <chrono>
#include <cstddef>
#include <optional>
#include <vector>

#include "SpawnerScene.h"
#include "support/AllocationCount.h"

namespace {

using namespace std::chrono_literals;
using VexloTest::AllocationCount;

TEST(BallLevelAllocation, FramesThatMakeNoBallAllocateNothingWithBallsInFlightAndTheSongPlaying) {
  PlayTest::SpawnerScene scene;
  // A beat a second, every empty slot within six of one, so no obstacles come between.
  std::vector<float> values(160, 0.0f);
  for (std::size_t k = 0; k < values.size(); k += 8) values[k] = 60.0f;
  scene.Start(values);
  double position = 0.0;
  const auto frame = [&] {
    if (scene.musicEvents > 0) {
      scene.song = position;
      position += 16667e-6;
    }
    scene.Frame(16667us);
  };
  // Into the song, just past the beat of 5 s, the balls of the last three beats in flight.
  while (scene.level->Elapsed() < 5.05) frame();
  ASSERT_EQ(scene.level->created, 6);

  const std::size_t before = AllocationCount();
  while (scene.level->Elapsed() < 5.95) frame();
  EXPECT_EQ(AllocationCount() - before, 0u);
  EXPECT_EQ(scene.level->created, 6);
}

}  // namespace
