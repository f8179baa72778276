/*
 * Plays rounds of the road game through the fixture and checks the cells, gems, rewards, log lines
 * and camera. A typical case loads a seeded round, presses a direction so that a new cell sweeps
 * across, steps frames until RoadAim says a stop would have the wanted result, and then calls
 * TryAttach. RoadAim only predicts; what counts is what the manager and the target list hold
 * afterwards. Cells are 0.6 long in z, which most of the expected positions build on.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "RoadFixture.h"
#include "minigame/RoadAim.h"
#include "platform/ui/widgets/Text.h"

namespace {

using Engine::Vector3;
using Pelk::Ombrin::OmbrinScene;
using Pelk::Ombrin::RoadAim;
using Pelk::Ombrin::StairsCell;
using Pelk::Ombrin::Target;

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class GameManagerTest : public OmbrinTest::RoadFixture {
 protected:
  // Steps until an attach would collect the next gem; false when it never would.
  bool StepUntilCollecting() {
    // The prediction is asked again after each step because the cell keeps sweeping. The search
    // starts at the z of the latest cell, so gems already behind it do not count.
    return StepUntil([this] {
      const Target* next = RoadAim::NextGem(Manager(), Manager().GetLastCellPosition().z);
      return next && RoadAim::StopCollects(Manager(), *next);
    });
  }
  // A side press toward the next gem.
  void PressTowardNextGem() {
    // The new cell will lie one cell length past the road's end, so the gem is looked for from
    // there on.
    const Target* next = RoadAim::NextGem(Manager(), RoadEnd().z + Manager().cellSize.z);
    ASSERT_NE(next, nullptr);
    // A cell from the right starts at positive x and sweeps to negative, so the press picks the
    // side the gem is on. A gem straight ahead counts as right.
    if (next->GetTransform().Position().x >= RoadEnd().x) {
      Manager().FromRight();
    } else {
      Manager().FromLeft();
    }
  }
};

TEST_F(GameManagerTest, StartMakesTheFirstCellAtTheOriginAndTheGemsEveryNCellsInsideTheOffset) {
  // The gem spacing and places depend on the seed, so a range of seeds is tried.
  for (int seed = 1; seed <= 25; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    Load(seed);
    const auto& manager = Manager();
    EXPECT_EQ(manager.cellSize, OmbrinScene::cell_scale);
    // Reach is the length of a 2 by 0.3 diagonal, about 2.02.
    EXPECT_FLOAT_EQ(manager.attachDistance, std::sqrt(2.0f * 2.0f + 0.3f * 0.3f));
    ASSERT_EQ(manager.cellList.size(), 1u);
    EXPECT_EQ(manager.cellList.front(), manager.lastAttachedCell);
    EXPECT_EQ(manager.cellList.front()->GetTransform().Position(), Vector3::Zero());
    EXPECT_EQ(manager.cellBalance, 0);
    const auto& targets = Targets().targets;
    ASSERT_EQ(targets.size(), 8u);
    const float first = targets.front()->GetTransform().Position().z;
    // The spacing is not known to the test, so it is worked back from the first gem: one at z 1.8
    // would mean every 3 cells. Rounding takes out the float error.
    const int n = static_cast<int>(std::lround(first / 0.6f));
    EXPECT_GE(n, OmbrinScene::min_count_per_distance);
    // The upper bound is exclusive.
    EXPECT_LT(n, OmbrinScene::max_count_per_distance);
    for (std::size_t k = 0; k < targets.size(); ++k) {
      const Vector3 at = targets[k]->GetTransform().Position();
      EXPECT_NEAR(at.z, 0.6f * static_cast<float>(n) * static_cast<float>(k + 1), 1e-4f);
      // At most 1 inside an ellipse with half axes 0.75 and 0.6. A gem at x 0.45, y 0.48 gives
      // 0.36 + 0.64 and sits right on the edge.
      const float inside = (at.x / 0.75f) * (at.x / 0.75f) + (at.y / 0.6f) * (at.y / 0.6f);
      EXPECT_LE(inside, 1.0f + 1e-5f);
    }
    // With eight gems made, the next position is the ninth multiple of the spacing.
    EXPECT_FLOAT_EQ(Targets().CurrentZPos(), 0.6f * static_cast<float>(n) * 9.0f);
  }
}

TEST_F(GameManagerTest, EachDirectionPlacesACellAheadThatSweepsAcrossAndBackWithItsLogLines) {
  struct Case {
    const char* name;
    void (Pelk::Ombrin::GameManager::*press)();
    Vector3 offset;
  };
  // Each offset is where the cell starts relative to the road's end, before the step ahead in z.
  const Case cases[] = {{"left", &Pelk::Ombrin::GameManager::FromLeft, {-2.4f, 0.0f, 0.0f}},
                        {"top", &Pelk::Ombrin::GameManager::FromTop, {0.0f, 0.3f, 0.0f}},
                        {"right", &Pelk::Ombrin::GameManager::FromRight, {2.4f, 0.0f, 0.0f}},
                        {"bottom", &Pelk::Ombrin::GameManager::FromBottom, {0.0f, -0.3f, 0.0f}}};
  // Half a leg at a frame time that divides it.
  constexpr float step = 0.025f;
  // 24 frames of 0.025 s are 0.6 s, so one leg of the sweep takes 1.2 s.
  constexpr int half_leg = 24;
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    Load(3);
    (Manager().*test.press)();
    // The road's only cell is at the origin, so the start is the offset plus one cell length
    // ahead.
    const Vector3 p = test.offset + Vector3(0.0f, 0.0f, 0.6f);
    StairsCell& cell = Latest();
    EXPECT_NE(&cell, Manager().cellList.front().Get());
    EXPECT_EQ(Manager().cellList.size(), 1u);
    ExpectNear(cell.GetTransform().Position(), p);
    EXPECT_EQ(cell.from, p);
    // Two offsets back from the start is the mirrored point: from the left, x goes from -2.4 to
    // 2.4.
    EXPECT_EQ(cell.to, p - 2.0f * test.offset);

    Engine::LogCapture log;
    // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75, so a cell from the left has covered 3.6 of
    // its 4.8 and is at x 1.2.
    Frames(half_leg, step);
    // The default ease (out-quad) has gone three quarters of the way at half the time.
    ExpectNear(cell.GetTransform().Position(), p - 2.0f * test.offset * 0.75f);
    // The sweep logs one line per frame, so the count also shows that no frame was missed or
    // doubled.
    EXPECT_EQ(log.Lines().size(), static_cast<std::size_t>(half_leg));
    for (const std::string& line : log.Lines()) EXPECT_EQ(line, "to end");
    log.Clear();
    // Half a leg to the far end and half a leg back, so the turn falls in the middle and the last
    // line belongs to the way back.
    Frames(2 * half_leg, step);
    EXPECT_TRUE(log.Contains("to start"));
    EXPECT_EQ(log.Lines().back(), "to start");
    Frames(half_leg, step);
    ExpectNear(cell.GetTransform().Position(), p);
    EXPECT_TRUE(cell.moveTween.IsActive()) << "the sweep has no end";
  }
}

TEST_F(GameManagerTest, AnAttachWithNoNewCellDoesNothingAtStartOrAfterAJoin) {
  Load(5);
  Engine::LogCapture log;
  // Only the cell made at start exists. Attaching it again would put it on the road twice.
  Manager().TryAttach();
  Frames(2);
  EXPECT_EQ(Manager().cellList.size(), 1u);
  EXPECT_EQ(Manager().cellBalance, 0);
  EXPECT_EQ(Targets().targets.size(), 8u);
  EXPECT_TRUE(log.Lines().empty());

  PressTowardNextGem();
  ASSERT_TRUE(StepUntilCollecting());
  Manager().TryAttach();
  ASSERT_EQ(Manager().cellList.size(), 2u);
  // The latest cell is now the one that just joined, so this attach must add no cell and pay no
  // reward: the balance stays at the 3 earned by one gem.
  Manager().TryAttach();
  Frames(2);
  EXPECT_EQ(Manager().cellList.size(), 2u);
  EXPECT_EQ(Manager().cellBalance, 3);
  EXPECT_EQ(Targets().targets.size(), 7u);
  EXPECT_NE(Manager().cellList[0], Manager().cellList[1]);
}

TEST_F(GameManagerTest, AClearedRoundsPanelReadsEveryGemCollected) {
  Load(3);
  // Each round waits for a stop that collects, so every attach takes one gem off the list until
  // none is left.
  while (!Targets().targets.empty()) {
    PressTowardNextGem();
    ASSERT_TRUE(StepUntilCollecting());
    Manager().TryAttach();
  }
  Frames(1);
  const auto text = [this](const char* name) {
    return runtime.FindObject(name)->GetComponent<Engine::UI::Text>()->GetText();
  };
  ASSERT_TRUE(runtime.FindObject(OmbrinScene::panel_name)->IsActiveSelf());
  EXPECT_EQ(text(OmbrinScene::panel_title_name), "Road complete");
  EXPECT_EQ(text(OmbrinScene::panel_gems_name), "Gems 8/8");
}

TEST_F(GameManagerTest, AJoinAddsTheCellToTheRoadRewardsAndTakesTheGemOutOfTheCastAtOnce) {
  Load(11);
  PressTowardNextGem();
  ASSERT_TRUE(StepUntilCollecting());
  StairsCell& cell = Latest();
  const Target* gem = RoadAim::NextGem(Manager(), cell.GetTransform().Position().z);
  // The prediction and the target list's own hit test must name the same gem before the attach, or
  // the checks after it would be about another one.
  ASSERT_EQ(Targets().GetTarget(1, cell, Manager().cellSize), gem);
  const Vector3 stoppedAt = cell.GetTransform().Position();
  Manager().TryAttach();
  EXPECT_FALSE(cell.moveTween.IsActive());
  ASSERT_EQ(Manager().cellList.size(), 2u);
  EXPECT_EQ(Manager().cellList.back().Get(), &cell);
  EXPECT_EQ(Manager().cellBalance, 3);
  EXPECT_EQ(Targets().targets.size(), 7u);
  // The gem is compared by address and not read, as it has left the list by now. The lookup must
  // skip it at once, without waiting for a frame.
  EXPECT_NE(Targets().GetTarget(2, cell, Manager().cellSize), gem);
  // A tween that was still running would move the cell in these frames.
  Frames(3);
  EXPECT_EQ(cell.GetTransform().Position(), stoppedAt) << "a stopped cell stays where it stopped";
}

TEST_F(GameManagerTest, AnAttachOutOfReachLogsYouLostAndALaterOneCanStillSucceed) {
  Load(2);
  PressTowardNextGem();
  StairsCell& cell = Latest();
  Engine::LogCapture log;
  // Half as far again as the reach, about 3.03, and put wholly into x so that the distance to the
  // road's end is certain to be too great.
  const float far = 1.5f * Manager().attachDistance;
  cell.GetTransform().SetPosition(RoadEnd() + Vector3(far, 0.0f, 0.0f));
  Manager().TryAttach();
  EXPECT_TRUE(log.Contains("you lost"));
  // A miss does not stop the sweep, which is what makes the second try possible: the tween carries
  // the cell back into reach.
  EXPECT_TRUE(cell.moveTween.IsActive());
  EXPECT_EQ(Manager().cellList.size(), 1u);
  EXPECT_EQ(Targets().targets.size(), 8u);
  ASSERT_TRUE(StepUntilCollecting());
  Manager().TryAttach();
  EXPECT_EQ(Manager().cellList.size(), 2u);
  EXPECT_EQ(Manager().cellBalance, 3);
}

TEST_F(GameManagerTest, AStopWithNoGemAheadLeavesTheCellOutOfTheRoadAndTheNextCellIsPlacedFromIt) {
  bool stopped = false;
  // Whether a stop within reach can find no gem ahead depends on the layout, so seeds are tried
  // until one allows it.
  for (int seed = 1; seed <= 20 && !stopped; ++seed) {
    Load(seed);
    Manager().FromRight();
    stopped = StepUntil([this] {
      return RoadAim::StopPasses(Manager()) && !RoadAim::FirstHit(Manager(), Manager().GetLastCellPosition());
    });
  }
  ASSERT_TRUE(stopped);
  StairsCell& cell = Latest();
  Manager().TryAttach();
  EXPECT_FALSE(cell.moveTween.IsActive());
  // The stopped cell becomes the last attached one without joining the road list, so the two must
  // not be taken for the same thing.
  EXPECT_EQ(Manager().cellList.size(), 1u);
  EXPECT_EQ(Manager().lastAttachedCell.Get(), &cell);
  EXPECT_EQ(Manager().cellBalance, 0);
  EXPECT_EQ(Targets().targets.size(), 8u);
  Manager().FromLeft();
  // The road's end is still the old cell, but the new one is placed past the stopped cell: two
  // lengths of 0.6 make 1.2.
  EXPECT_NEAR(Manager().GetLastCellPosition().z - RoadEnd().z, 1.2f, 1e-5f);
}

TEST_F(GameManagerTest, TwoDirectionPressesMakeTwoSweepingCellsAndOnlyTheSecondIsTheLatest) {
  Load(4);
  Manager().FromLeft();
  StairsCell& first = Latest();
  Manager().FromTop();
  StairsCell& second = Latest();
  Frames(5);
  EXPECT_NE(&first, &second);
  EXPECT_TRUE(first.moveTween.IsActive());
  EXPECT_TRUE(second.moveTween.IsActive());
  EXPECT_EQ(Manager().cellList.size(), 1u);
  // The second cell starts one length past the first, although the first is still sweeping and
  // never joined: 0.6 + 0.6.
  EXPECT_NEAR(second.from.z, 1.2f, 1e-5f);
}

TEST_F(GameManagerTest, TheCameraGlidesInAboutASecondToSeeTheRoadsStartTheFarthestGemAndTheHorizon) {
  Load(1);
  Frames(60);
  const Engine::Transform& camera = runtime.FindObject("Camera")->GetTransform();
  // The wide tolerance leaves room for a glide that has not quite settled.
  ExpectNear(camera.Position(), Vector3(0.0f, 6.0f, -7.0f), 0.05f);
  // Degrees above the view's centre line, which must lie within half the field of view.
  const auto elevation = [&camera](Vector3 direction) {
    // The dot product of a unit direction with the camera's up vector is the sine of its angle
    // above the centre line; below the line it is negative.
    const Vector3 d = direction.Normalized();
    return std::asin(Vector3::Dot(d, camera.Up())) * 180.0f / 3.14159265f;
  };
  const float half = OmbrinScene::camera_field_of_view * 0.5f;
  // The extreme gems use the full height offset at the farthest distance, so if both fit in
  // height, a gem between them at that distance does too.
  const Vector3 farthestGem(0.0f, OmbrinScene::create_offset.y, OmbrinScene::farthest_gem);
  const Vector3 lowestGem(0.0f, -OmbrinScene::create_offset.y, OmbrinScene::farthest_gem);
  EXPECT_GT(elevation(Vector3::Zero() - camera.Position()), -half) << "the road's start";
  EXPECT_LT(elevation(farthestGem - camera.Position()), half);
  EXPECT_GT(elevation(lowestGem - camera.Position()), -half);
  // The horizon is a direction, not a point, so the camera's position is not subtracted.
  EXPECT_LT(elevation(Vector3::Forward()), half) << "the horizon";
}

}  // namespace
