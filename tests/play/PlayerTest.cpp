/*
 * Drives the figure with button events, keys and passing balls, and checks where it glides, what
 * its health does and which split lines show. The fixture steps one frame before each test, so the
 * panel is already wired when the first event is sent. A test then sends an event, steps frames of
 * a known length and compares the position with speed times time. The last test does without the
 * fixture, because it needs two figures in one scene.
 */
#include "play/figure/Player.h"

#include <gtest/gtest.h>

#include <vector>

#include "PlayScene.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/physics/PhysicsScene.h"
#include "platform/render/LineRenderer.h"

namespace {

using Engine::Vector3;
using Pelk::Vexlo::CellType;
using Pelk::Vexlo::DownUpBtn;
using Pelk::Vexlo::Player;

constexpr float frame_60 = 1.0f / 60.0f;
const Engine::Color pink{1.0f, 0.23f, 0.5f, 1.0f};

class PlayerTest : public testing::Test {
 protected:
  PlayerTest() { scene.Runtime().Step(frame_60); }  // the figure starts and wires its panel

  void Frames(int count, float frameTime = frame_60) {
    for (int frame = 0; frame < count; ++frame) scene.Runtime().Step(frameTime);
  }
  Vector3 Where() const { return player.GetTransform().Position(); }

  // The order of these fields matters: the player is made in the scene's runtime and the panel is
  // read from the player, so each must be declared after the one it uses.
  PlayTest::PlayScene scene;
  Player& player = PlayTest::MakeFigure(scene.Runtime());
  Pelk::Vexlo::VexloGameUI& panel = *player.gameUI;
};

TEST_F(PlayerTest, HoldingLeftGlidesToTheLeftPositionAndStaysThereAndReleasingGlidesBackAtTheSameSpeed) {
  player.origionPosition = Vector3(0.0f, 1.6f, 0.0f);
  player.GetTransform().SetPosition(player.origionPosition);
  player.speeds[0] = 5.0f;

  panel.leftBtn->Evt(DownUpBtn::down);
  // 5 units a second is 0.0833 a frame: 23 frames cover 1.917 units and the 24th completes the 2.
  Frames(23);
  EXPECT_GT(Where().x, -2.0f);
  Frames(1);
  EXPECT_NEAR(Where().x, -2.0f, 1e-5f) << "5 units a second for 24 frames";
  Frames(30);
  // Compared exactly: the glide is clamped to its target, so 30 more frames neither overshoot nor
  // drift.
  EXPECT_EQ(Where().x, -2.0f);

  panel.leftBtn->Evt(DownUpBtn::up);
  Frames(23);
  EXPECT_LT(Where().x, 0.0f);
  // One frame more than the 24 the way back takes, so that rounding can not leave the figure just
  // short of rest.
  Frames(2);
  EXPECT_EQ(Where(), Vector3(0.0f, 1.6f, 0.0f));
}

TEST_F(PlayerTest, LeftAndRightHeldTogetherMoveByTheDifferenceEachEndClampedToItsTarget) {
  player.speeds[0] = 5.0f;
  player.speeds[2] = 3.0f;
  panel.leftBtn->Evt(DownUpBtn::down);
  panel.rightBtn->Evt(DownUpBtn::down);
  Frames(1);
  // Left takes 5/60 and right gives back 3/60 in the same frame.
  EXPECT_NEAR(Where().x, -2.0f / 60.0f, 1e-5f);
  Frames(120);
  // Left stops at -2 each frame, then right takes its step from there.
  EXPECT_NEAR(Where().x, -2.0f + 3.0f / 60.0f, 1e-5f);
}

TEST_F(PlayerTest, TheWayBackToRestUsesTheSpeedOfTheSideItComesBackFromAndZNeverChanges) {
  player.speeds[1] = 6.0f;
  player.speeds[3] = 1.0f;
  panel.topBtn->Evt(DownUpBtn::down);
  // 6 units a second for 0.05 s is 0.3 a frame, so 1.6 becomes 2.5 after three.
  Frames(3, 0.05f);
  EXPECT_NEAR(Where().y, 2.5f, 1e-5f);
  panel.topBtn->Evt(DownUpBtn::up);
  Frames(1, 0.05f);
  // Down by 0.3 again, with the top's speed; the bottom's speed of 1 would give 2.45.
  EXPECT_NEAR(Where().y, 2.2f, 1e-5f);

  panel.bottomBtn->Evt(DownUpBtn::down);
  // The 1.7 units from 2.2 down to 0.5 take 34 frames at 0.05 each, so 40 are enough.
  Frames(40, 0.05f);
  EXPECT_EQ(Where(), Vector3(0.0f, 0.5f, 0.0f));
}

TEST_F(PlayerTest, APressAndAReleaseWithinOneFrameLeaveTheButtonReleasedAndTheFigureAtRest) {
  panel.rightBtn->Evt(DownUpBtn::down);
  panel.rightBtn->Evt(DownUpBtn::up);
  Frames(10);
  // Both events come before the next step, so the frames see just the last one.
  EXPECT_EQ(player.moves[2], DownUpBtn::up);
  EXPECT_EQ(Where(), Vector3(0.0f, 1.6f, 0.0f));
}

TEST_F(PlayerTest, AnObstacleCostsOneHealthPerEntryAndAMarkedBallNothing) {
  std::vector<int> reports;
  player.onHealtyUpdate = [&](int health) { reports.push_back(health); };
  player.SetHealth(5);
  // Drops what SetHealth itself reported, so that the list holds the hits alone.
  reports.clear();
  auto ballTemplate =
      PlayTest::BallTemplate(CellType::type_top, PlayTest::SplitPartTemplate({}), PlayTest::HitEffectTemplate());
  Pelk::Vexlo::CellBall& obstacle =
      PlayTest::SpawnBall(scene.Runtime(), *ballTemplate, {0.0f, 1.6f, 3.0f}, false, pink);
  Pelk::Vexlo::CellBall& marked = PlayTest::SpawnBall(scene.Runtime(), *ballTemplate, {0.0f, 1.7f, 4.0f}, true, pink);
  // A target too far to be reached in this test, so the velocity alone decides which way a ball
  // goes and where it is.
  const Vector3 farBehind(0.0f, 0.0f, -100.0f);
  obstacle.MoveTo(farBehind, {0.0f, 0.0f, -3.0f});
  marked.MoveTo(farBehind, {0.0f, 0.0f, -3.0f});

  // 0.06 units a frame, through the figure and out (touching for z within 0.75 of it).
  Frames(100, 0.02f);
  // The obstacle is inside for about 25 frames (1.5 units at 0.06), yet costs one point: the entry
  // counts, not the time spent touching. The marked ball goes through in the same 100 frames and
  // adds no report.
  EXPECT_EQ(reports, std::vector<int>{4});
  EXPECT_LT(obstacle.GetTransform().Position().z, -1.0f);
  obstacle.MoveTo(farBehind, {0.0f, 0.0f, 3.0f});
  Frames(40, 0.02f);  // back to z -0.6, inside again
  EXPECT_EQ(reports, (std::vector<int>{4, 3}));
  EXPECT_EQ(player.health, 3);
  EXPECT_EQ(scene.Audio().PlayCount("lost_health"), 2);

  player.AddHealth(2);
  EXPECT_EQ(reports.back(), 5);
}

TEST_F(PlayerTest, SplitButtonsAndKeysSwitchTheirLinesOnWhilePressed) {
  const auto shown = [&](std::size_t index) { return player.splitLines[index]->lineRenderer->IsEnabled(); };
  // No frame is stepped before the checks: a button's event switches its line at once, while a key
  // takes effect in the next frame.
  panel.topSplitBtn->Evt(DownUpBtn::down);
  EXPECT_TRUE(player.splitLines[1]->split);
  EXPECT_TRUE(shown(1));
  EXPECT_FALSE(shown(0));
  panel.topSplitBtn->Evt(DownUpBtn::up);
  EXPECT_FALSE(shown(1));

  player.GetGameObject().AddComponent<PhysicsTest::FrameAction>(
      [&] { player.SetetBtnStatus(Engine::KeyCode::RightArrow, 2); });
  Frames(1);
  // The press is pushed once; the line stays on in the later frames until the release is pushed.
  scene.Runtime().GetInput().Push(Engine::InputEvent::Key{Engine::KeyCode::RightArrow, true});
  Frames(1);
  EXPECT_TRUE(shown(2));
  Frames(3);
  EXPECT_TRUE(shown(2)) << "held";
  scene.Runtime().GetInput().Push(Engine::InputEvent::Key{Engine::KeyCode::RightArrow, false});
  Frames(1);
  EXPECT_FALSE(shown(2));
}

TEST(Player, ADyingFigureClearsTheInstanceOnlyWhenItHoldsIt) {
  PlayTest::PlayScene scene;
  Player& old = PlayTest::MakeFigure(scene.Runtime());
  EXPECT_EQ(Player::Instance(), &old);
  Player& current = PlayTest::MakeFigure(scene.Runtime());
  // The newer figure holds the instance by now, so the older one must leave it alone as it goes.
  // Destruction is carried out by the step that follows.
  scene.Runtime().Destroy(old.GetGameObject());
  scene.Runtime().Step(frame_60);
  EXPECT_EQ(Player::Instance(), &current);
  scene.Runtime().Destroy(current.GetGameObject());
  scene.Runtime().Step(frame_60);
  EXPECT_EQ(Player::Instance(), nullptr);
}

}  // namespace
