#include "minigame/RoundJudge.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Engine::Vector3;
using Pelk::Ombrin::RoundJudge;
using State = RoundJudge::State;

RoundJudge::Road Joined() {
  RoundJudge::Road road;
  road.cellSize = {2.0f, 0.3f, 0.6f};
  road.attachDistance = std::sqrt(4.09f);
  road.targetBacks = {2.3f};
  return road;
}

TEST(RoundJudgeTest, TheRoundEndsOnlyWhenNoPressCanJoinATreadOrEveryGemIsTaken) {
  struct Case {
    const char* name;
    RoundJudge::Road road;
    State expected;
  };
  RoundJudge::Road none = Joined();
  none.targetBacks.clear();

  // A tread stopped 1.2 ahead with no gem: the next one stands 1.8 ahead and can still pass.
  RoundJudge::Road stoppedNear = Joined();
  stoppedNear.latest = {0.0f, 0.0f, 1.2f};
  stoppedNear.latestIsRoadEnd = false;

  // Stopped 1.8 ahead: the next would stand 2.4 ahead, beyond attachDistance.
  RoundJudge::Road stoppedFar = stoppedNear;
  stoppedFar.latest.z = 1.8f;

  // Sweeping 1.8 ahead through the road's line: it can still pass.
  RoundJudge::Road sweepingFar = stoppedFar;
  sweepingFar.latestSweeping = true;
  sweepingFar.sweepFrom = {-2.4f, 0.0f, 1.8f};
  sweepingFar.sweepTo = {2.4f, 0.0f, 1.8f};

  // Sweeping 1.8 ahead but off to one side all the way: it never comes within reach.
  RoundJudge::Road sweepingAside = sweepingFar;
  sweepingAside.sweepFrom = {1.0f, 0.0f, 1.8f};
  sweepingAside.sweepTo = {5.8f, 0.0f, 1.8f};

  // The only gem left lies behind the tread that could pass: its box starts past the beam.
  RoundJudge::Road gemBehind = sweepingFar;
  gemBehind.targetBacks = {1.9f};

  // Level with the box's front is no longer ahead: a box overlapping a collider at its start
  // does not hit it.
  RoundJudge::Road gemTouching = Joined();
  gemTouching.targetBacks = {0.9f};

  RoundJudge::Road gemAhead = Joined();
  gemAhead.targetBacks = {0.91f, 0.2f};

  const Case cases[] = {
      {"every gem taken", none, State::Complete},
      {"a joined road with a gem ahead", Joined(), State::Playing},
      {"stopped 1.2 ahead", stoppedNear, State::Playing},
      {"stopped 1.8 ahead", stoppedFar, State::Blocked},
      {"sweeping 1.8 ahead across the road", sweepingFar, State::Playing},
      {"sweeping 1.8 ahead off to one side", sweepingAside, State::Blocked},
      {"the last gem behind the passing tread", gemBehind, State::Blocked},
      {"the last gem level with the next box's front", gemTouching, State::Blocked},
      {"one gem just ahead of the next box", gemAhead, State::Playing},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    EXPECT_EQ(RoundJudge::Judge(test.road), test.expected);
  }
}

}  // namespace
