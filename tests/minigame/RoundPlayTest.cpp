/*
 * Plays seeded rounds by calling the manager's handlers directly, first with perfect presses and
 * then with random ones. The first test shows that each road can be completed, the second that
 * play comes to an end within the bound on treads. Load seeds the generator before the scene is
 * built, and RoundJudge then reads the manager's road to tell whether the round goes on. One
 * runtime with its physics and tweens serves all the rounds of a test.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "minigame/GameManager.h"
#include "minigame/OmbrinScene.h"
#include "minigame/RoadAim.h"
#include "minigame/RoundJudge.h"
#include "minigame/StairsCell.h"
#include "minigame/Target.h"
#include "minigame/TargetManager.h"
#include "platform/core/io/Log.h"
#include "platform/core/math/Random.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/tween/TweenEngine.h"

namespace {

using Pelk::Ombrin::GameManager;
using Pelk::Ombrin::OmbrinScene;
using Pelk::Ombrin::RoadAim;
using Pelk::Ombrin::RoundJudge;
using Pelk::Ombrin::Target;

constexpr int rounds = 1000;
constexpr float frame = 1.0f / 60.0f;

// The road's rules alone (manager, gems, the cast and the sweeps) on the few frame systems they
// need, so a thousand rounds at 60 frames a second step in seconds; the buttons and the look are
// tested on the whole scene elsewhere.
class RoundPlayTest : public ::testing::Test {
 protected:
  RoundPlayTest() {
    Engine::Log::SetConsoleEnabled(false);
    runtime.RegisterScene("Road", [](Engine::Scene& scene) { OmbrinScene::BuildRoad(scene); });
  }
  // Members are destroyed in reverse order, the systems before the runtime, so the objects go here
  // while physics and tweens still exist.
  ~RoundPlayTest() override {
    runtime.DestroyAllObjects();
    Engine::Log::SetConsoleEnabled(true);
  }

  GameManager& Load(int seed) {
    Engine::Random::InitState(seed);
    runtime.LoadScene("Road");
    runtime.Step(frame);
    return *runtime.FindObject(OmbrinScene::manager_name)->GetComponent<GameManager>();
  }
  RoundJudge::State Judge(const GameManager& manager) {
    RoundJudge::Read(manager, road);
    return RoundJudge::Judge(road);
  }

  Engine::Runtime runtime;
  Engine::PhysicsWorld physics{runtime};
  Engine::Tween::TweenEngine tweens{runtime};
  RoundJudge::Road road;
};

TEST_F(RoundPlayTest, PerfectInOrderPlayCompletesEveryRoadWithAllGemsInAWindowOfAtLeastTwoFrames) {
  // A whole sweep shows every position once each way.
  const int sweep_frames = static_cast<int>(2.0f * OmbrinScene::cell_move_duration / frame) + 2;
  for (int seed = 0; seed < rounds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    GameManager& manager = Load(seed);
    while (!manager.targetManager->targets.empty()) {
      const Engine::Vector3 end = manager.cellList.back()->GetTransform().Position();
      // The next tread stands one cell depth beyond the road's end, so the search for a gem starts
      // from there.
      const Target* next = RoadAim::NextGem(manager, end.z + manager.cellSize.z);
      ASSERT_NE(next, nullptr);
      if (next->GetTransform().Position().x >= end.x) {
        manager.FromRight();
      } else {
        manager.FromLeft();
      }
      int waited = 0;
      while (!RoadAim::StopCollects(manager, *next)) {
        // The limit turns a gem that cannot be collected into a failure instead of an endless
        // loop.
        ASSERT_LT(++waited, sweep_frames) << "no stop of the whole sweep collects the next gem";
        runtime.Step(frame);
      }
      // 40 ms are more than two frames: the next frame's stop still collects.
      runtime.Step(frame);
      ASSERT_TRUE(RoadAim::StopCollects(manager, *next)) << "a window of one frame";
      const std::size_t before = manager.cellList.size();
      manager.TryAttach();
      ASSERT_EQ(manager.cellList.size(), before + 1);
    }
    EXPECT_EQ(Judge(manager), RoundJudge::State::Complete);
    EXPECT_EQ(manager.cellBalance, OmbrinScene::target_count * OmbrinScene::target_reward);
  }
}

TEST_F(RoundPlayTest, RandomPressesEndEveryRoundBeforeTheGeometrysBoundOnTreads) {
  // The presses are seeded once and run on through the rounds, so a later seed replayed alone gets
  // other presses.
  std::minstd_rand presses(7);
  std::uniform_int_distribution<int> which(0, 4);
  std::uniform_int_distribution<int> pause(1, 40);
  // The order matters: indices 0 to 3 bring a tread and 4 tries to attach it, which the test for
  // press below 4 relies on.
  void (GameManager::*const handlers[])() = {&GameManager::FromLeft, &GameManager::FromTop, &GameManager::FromRight,
                                             &GameManager::FromBottom, &GameManager::TryAttach};
  for (int seed = 0; seed < rounds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    GameManager& manager = Load(seed);
    int treads = 1;
    int count = 0;
    while (Judge(manager) == RoundJudge::State::Playing) {
      ASSERT_LT(++count, 20000) << "a round of random presses that never ends";
      const int press = which(presses);
      // Counted by the press, whatever the handler makes of it; the count starts at 1 for the
      // tread the road begins with.
      if (press < 4) ++treads;
      (manager.*handlers[press])();
      for (int i = pause(presses); i > 0; --i) runtime.Step(frame);
    }
    EXPECT_LE(treads, OmbrinScene::max_cells);
    // At most one joined tread for each gem, plus the first.
    EXPECT_LE(static_cast<int>(manager.cellList.size()), OmbrinScene::target_count + 1);
  }
}

}  // namespace
