/*
 * Drives cell balls and their split halves through a play scene stepped by hand and checks flight,
 * death, the split event, the burst and the clean-up. A test builds a template, creates an object
 * from it, calls MoveTo, Split or Left directly and then advances the runtime with Step. Objects
 * that are expected to go are watched through Engine::Handle, which compares equal to nullptr once
 * its object is destroyed. The halves and their effect hang under one object found by the name
 * "split".
 */
#include "play/balls/CellBall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "PlayScene.h"
#include "framework/events/EventCentre.h"
#include "framework/toolkit/ColorToolkit.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "play/balls/CellBallSplitPart.h"

namespace {

using Engine::Color;
using Engine::GameObject;
using Engine::Vector3;
using Pelk::Vexlo::CellBall;
using Pelk::Vexlo::CellBallSplitPart;
using Pelk::Vexlo::CellType;
using PlayTest::ExpectNear;

const Color pink{1.0f, 0.23f, 0.5f, 1.0f};

// The object must carry a RigidBody, as the lookup is dereferenced unchecked; callers pass child 0
// or 1 of a split part.
Vector3 VelocityOf(const GameObject& half) { return half.GetComponent<Engine::RigidBody>()->Velocity(); }

TEST(CellBall, AnObstacleIsNotSplitAndFliesOn) {
  PlayTest::PlayScene scene;
  auto ball =
      PlayTest::BallTemplate(CellType::type_left, PlayTest::SplitPartTemplate({}), PlayTest::HitEffectTemplate());
  // The false argument makes this ball the obstacle; the balls that do split are spawned with
  // true.
  CellBall& cell = PlayTest::SpawnBall(scene.Runtime(), *ball, Vector3(-0.6f, 1.6f, 5.0f), false, pink);
  // The target's x and y differ from the ball's, yet the last check expects them unchanged: the
  // velocity alone moves the ball.
  cell.MoveTo(Vector3(0.0f, 0.0f, -6.5f), Vector3(0.0f, 0.0f, -2.0f));
  Engine::Handle<CellBall> handle(cell);

  cell.Split(Vector3(-0.6f, 1.6f, 4.7f));
  // A quarter second at -2 units a second takes z from 5.0 to 4.5, so the position check below
  // shows that the refused split did not stop the flight.
  scene.Runtime().Step(0.25f);
  EXPECT_EQ(scene.splits, 0);
  EXPECT_EQ(scene.Audio().PlayCount("hit_2"), 0);
  EXPECT_EQ(scene.Runtime().FindObject("split"), nullptr);
  ASSERT_NE(handle, nullptr);
  EXPECT_EQ(cell.GetTransform().Position(), Vector3(-0.6f, 1.6f, 4.5f));
}

TEST(CellBall, FliesInGameTimeAndDiesOnlyOnceBelowTheDiePlane) {
  PlayTest::PlayScene scene;
  auto ball =
      PlayTest::BallTemplate(CellType::type_top, PlayTest::SplitPartTemplate({}), PlayTest::HitEffectTemplate());
  CellBall& cell = PlayTest::SpawnBall(scene.Runtime(), *ball, Vector3(0.0f, 2.2f, 1.5f), true, pink);
  cell.MoveTo(Vector3(5.0f, 5.0f, 0.0f), Vector3(0.0f, 0.0f, -2.0f));
  Engine::Handle<CellBall> handle(cell);

  scene.Runtime().Time().SetTimeScale(0.5f);
  // Half a second at half speed is 0.25 s of game time, so z goes from 1.5 to 1.0. These values
  // are exact in binary, which is why EXPECT_EQ can compare the floats.
  scene.Runtime().Step(0.5f);
  EXPECT_EQ(cell.GetTransform().Position().z, 1.0f);
  scene.Runtime().Time().SetTimeScale(1.0f);
  scene.Runtime().Step(0.25f);
  scene.Runtime().Step(0.25f);
  ASSERT_NE(handle, nullptr) << "on the plane it lives on";
  EXPECT_EQ(cell.GetTransform().Position().z, 0.0f);
  EXPECT_FALSE(cell.died);

  // The two steps before ended exactly on the plane, z = 0, which is the z given to MoveTo. This
  // one reaches -0.5, and dying that way must not count as a split.
  scene.Runtime().Step(0.25f);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(scene.splits, 0);
}

TEST(CellBall, ASplitPublishesFirstThenBurstsInTheBallsColourPlaysItsSoundAndGoes) {
  PlayTest::PlayScene scene;
  auto ball = PlayTest::BallTemplate(CellType::type_top, PlayTest::SplitPartTemplate({.position = {0.0f, 1.9f, 0.0f}}),
                                     PlayTest::HitEffectTemplate());
  CellBall& cell = PlayTest::SpawnBall(scene.Runtime(), *ball, Vector3(0.0f, 2.2f, 5.0f), true, pink);
  Engine::Handle<CellBall> handle(cell);
  bool partMadeBeforeTheEvent = false;
  PelkGame::Framework::Listener<Pelk::Vexlo::SplitEvt> seeOrder([&](const Pelk::Vexlo::SplitEvt* record) {
    partMadeBeforeTheEvent = scene.Runtime().FindObject("split") != nullptr;
    // The event carries one shared record, so its position is checked here, while it is being
    // delivered.
    EXPECT_EQ(record, &Pelk::Vexlo::SplitEvt::Instance);
    EXPECT_EQ(record->position, std::optional<Vector3>(Vector3(0.0f, 2.2f, 5.0f))) << "where the ball was";
  });
  PelkGame::Framework::EventCentre::Instance().AddListener(seeOrder);

  cell.Split(Vector3(0.0f, 2.0f, 5.0f));
  // The listener captures this test's locals by reference, so it must be off the process-wide
  // event centre before they go out of scope.
  PelkGame::Framework::EventCentre::Instance().RemoveListener(seeOrder);
  EXPECT_EQ(scene.splits, 1);
  EXPECT_FALSE(partMadeBeforeTheEvent);
  EXPECT_EQ(scene.Audio().PlayCount("hit_2"), 1);

  GameObject* part = scene.Runtime().FindObject("split");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(part->GetTransform().Position(), Vector3(0.0f, 1.9f, 5.0f)) << "the template's place at the ball's z";
  // Children 0 and 1 are the halves and the hit effect comes third; the indexed lookups below rely
  // on that order.
  ASSERT_EQ(part->ChildCount(), 3u);
  GameObject& hit = part->GetChild(2);
  EXPECT_EQ(hit.Name(), "hit");
  // The effect sits 0.1 above the hit point (y 2.0 becomes 2.1), the way it faces for a top ball,
  // while the burst starts 0.1 on the other side.
  ExpectNear(hit.GetTransform().Position(), Vector3(0.0f, 2.1f, 5.0f));
  const Color sparks = hit.GetComponentInChildren<Engine::ParticleSystem>()->Main().startColor;
  // The sparks use a colour derived from the ball's; the halves below take the ball's colour as it
  // is.
  const Color expected = PelkGame::ColorToolkit::GetNewColorV(pink, 1.0f);
  EXPECT_EQ(sparks, expected);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(part->GetChild(i).GetComponent<Engine::MeshRenderer>()->ResolvedColor("_Color"), pink);
  }

  scene.Runtime().Step(0.02f);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(scene.splits, 1);
}

// The part at hit + offset with its halves 0.1 before and behind it: a burst from the expected
// centre pushes them straight along z, one from anywhere else sideways too.
struct Lane {
  const char* name;
  CellType type;
  // Expected forward direction of the hit effect.
  Vector3 facing;
  // From the hit point to the expected burst centre, against facing; zero when the type is no
  // lane.
  Vector3 offset;
};

// GoogleTest finds this by argument-dependent lookup and prints the lane's name instead of its raw
// bytes.
void PrintTo(const Lane& lane, std::ostream* out) { *out << lane.name; }

class SplitLane : public testing::TestWithParam<Lane> {};

TEST_P(SplitLane, TurnsTheEffectAndBurstsFromTheSideOppositeToIt) {
  PlayTest::PlayScene scene;
  const Vector3 hitPos(0.0f, 2.0f, 5.0f);
  Vector3 centre = hitPos + GetParam().offset;
  // The split puts the part at the ball's z, so the template keeps z at 0. For Left the template
  // stands at (0.1, 2, 0) and the part at (0.1, 2, 5).
  centre.z = 0.0f;
  auto ball = PlayTest::BallTemplate(GetParam().type, PlayTest::SplitPartTemplate({.position = centre}),
                                     PlayTest::HitEffectTemplate());
  // The ball is 0.3 beside the hit point, so a burst measured from the ball would push the halves
  // sideways and fail the x check.
  CellBall& cell = PlayTest::SpawnBall(scene.Runtime(), *ball, Vector3(0.3f, 2.0f, 5.0f), true, pink);

  cell.Split(hitPos);
  GameObject& part = *scene.Runtime().FindObject("split");
  ExpectNear(part.GetChild(2).GetTransform().Forward(), GetParam().facing);

  scene.Runtime().Step(0.02f);
  const Vector3 front = VelocityOf(part.GetChild(0));
  const Vector3 back = VelocityOf(part.GetChild(1));
  EXPECT_GT(front.z, 0.1f);
  EXPECT_LT(back.z, -0.1f);
  ExpectNear(Vector3(front.x, front.y, 0.0f), Vector3::Zero());
  ExpectNear(Vector3(back.x, back.y, 0.0f), Vector3::Zero());
}

// The last row casts a number that is no lane, to pin the fallback: the effect faces +z and the
// burst starts at the hit point itself. The lambda supplies the test name suffixes, which must be
// unique.
INSTANTIATE_TEST_SUITE_P(
    Lanes, SplitLane,
    testing::Values(Lane{"Left", CellType::type_left, {-1.0f, 0.0f, 0.0f}, {0.1f, 0.0f, 0.0f}},
                    Lane{"Top", CellType::type_top, {0.0f, 1.0f, 0.0f}, {0.0f, -0.1f, 0.0f}},
                    Lane{"Right", CellType::type_right, {1.0f, 0.0f, 0.0f}, {-0.1f, 0.0f, 0.0f}},
                    Lane{"Bottom", CellType::type_bottom, {0.0f, -1.0f, 0.0f}, {0.0f, 0.1f, 0.0f}},
                    Lane{"NoLane", static_cast<CellType>(7), {0.0f, 0.0f, 1.0f}, {0.0f, 0.0f, 0.0f}}),
    [](const testing::TestParamInfo<Lane>& info) { return std::string(info.param.name); });

TEST(CellBallSplitPart, WithoutExplosionTheHalvesOnlyTakeTheirPresetVelocitiesAndLeftBurstsFromThePart) {
  PlayTest::PlayScene scene;
  const PlayTest::SplitPartShape shape{
      .position = {1.0f, 1.0f, 1.0f}, .body1Velocity = {0.0f, 1.0f, 0.0f}, .body2Velocity = {0.0f, -1.0f, 0.0f}};
  auto part = PlayTest::SplitPartTemplate(shape);

  GameObject& quiet = part->Instantiate(scene.Runtime().ActiveScene());
  quiet.GetComponent<CellBallSplitPart>()->Split(Vector3(1.0f, 1.0f, 1.0f), false);
  // Placed at x 5, not the template's 1: a burst from the template's position would show up in
  // front.x.
  GameObject& left = part->Instantiate(scene.Runtime().ActiveScene(), {5.0f, 1.0f, 1.0f}, {});
  left.GetComponent<CellBallSplitPart>()->Left();
  scene.Runtime().Step(0.02f);

  ExpectNear(VelocityOf(quiet.GetChild(0)), shape.body1Velocity);
  ExpectNear(VelocityOf(quiet.GetChild(1)), shape.body2Velocity);
  const Vector3 front = VelocityOf(left.GetChild(0));
  // The preset velocity of 1 along y survives, and the burst only adds z because the halves lie
  // before and behind its centre.
  EXPECT_NEAR(front.y, 1.0f, 1e-4f);
  EXPECT_NEAR(front.x, 0.0f, 1e-4f);
  EXPECT_GT(front.z, 0.1f);
  EXPECT_LT(VelocityOf(left.GetChild(1)).z, -0.1f);
}

TEST(CellBallSplitPart, GoesWithItsEffectOneSecondOfGameTimeAfterTheSplit) {
  PlayTest::PlayScene scene;
  auto ball =
      PlayTest::BallTemplate(CellType::type_right, PlayTest::SplitPartTemplate({}), PlayTest::HitEffectTemplate());
  PlayTest::SpawnBall(scene.Runtime(), *ball, Vector3(0.6f, 1.6f, 0.0f), true, pink).Split(Vector3(0.3f, 1.6f, 0.0f));
  Engine::Handle<GameObject> part(scene.Runtime().FindObject("split"));
  Engine::Handle<GameObject> effect(&part->GetChild(2));

  // At half speed 1 s of game time is 2 s of frames.
  scene.Runtime().Time().SetTimeScale(0.5f);
  // Three frames of 0.5 s at half speed make 0.75 s of game time; the fourth reaches 1 s and takes
  // the part, with the effect that is its child.
  for (int frame = 0; frame < 3; ++frame) scene.Runtime().Step(0.5f);
  EXPECT_NE(part, nullptr);
  scene.Runtime().Step(0.5f);
  EXPECT_EQ(part, nullptr);
  EXPECT_EQ(effect, nullptr);
}

}  // namespace
