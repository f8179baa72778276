/*
 * Checks the line that sweeps around a figure and cuts marked balls its ray meets. The fixture
 * builds a scene with a figure, takes one of its split lines and spawns motionless balls at chosen
 * distances. Some tests call TrySplit directly to pin down what the ray hits, while others go
 * through SetSplit and Update1 to cover switching and sweeping. Cuts are counted in scene.splits.
 */
#include "play/figure/SplitLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlayScene.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsScene.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Pelk::Vexlo::CellBall;
using Pelk::Vexlo::CellType;
using Pelk::Vexlo::SplitLine;

const Engine::Color sky{0.2f, 0.75f, 1.0f, 1.0f};

// The expected values follow 1 + 1.69 * v * v with v held to 0..1. For 0.25 that is 1 + 1.69 *
// 0.0625 = 1.105625, and 7 gives the same 2.69 as 1.
TEST(SplitLine, GetMulGrowsQuadraticallyFromOneToTwoPointSixNine) {
  const std::pair<float, float> cases[] = {
      {-1.0f, 1.0f}, {0.0f, 1.0f}, {0.25f, 1.105625f}, {1.0f, 2.69f}, {7.0f, 2.69f}};
  for (const auto& [value, mul] : cases) {
    SCOPED_TRACE(value);
    EXPECT_NEAR(SplitLine::GetMul(value), mul, 1e-5f);
  }
}

class SplitLineTest : public testing::Test {
 protected:
  // The members below are built first, so this frame already runs with the figure in the scene and
  // each test body starts after it.
  SplitLineTest() { scene.Runtime().Step(1.0f / 60.0f); }

  // Standing still, with the die plane far behind.
  CellBall& Ball(Vector3 at, bool splitable) {
    CellBall& made = PlayTest::SpawnBall(scene.Runtime(), *ball, at, splitable, sky);
    made.MoveTo({0.0f, 0.0f, -100.0f}, Vector3::Zero());
    return made;
  }

  // The declaration order matters here: the figure is made in this scene's runtime, and line is
  // then taken from the figure.
  PlayTest::PlayScene scene;
  Pelk::Vexlo::Player& player = PlayTest::MakeFigure(scene.Runtime());
  SplitLine& line = *player.splitLines[1];
  std::shared_ptr<Engine::ObjectTemplate> ball =
      PlayTest::BallTemplate(CellType::type_top, PlayTest::SplitPartTemplate({}), PlayTest::HitEffectTemplate());
};

// Rotation and acValue are reset only on the change from off to on. A second SetSplit(true) must
// leave both alone, or a caller repeating it would hold the sweep at its start. Switching off
// hides the line but keeps its rotation.
TEST_F(SplitLineTest, SwitchingOnShowsTheLineFacingTheBallsAndRestartsTheSweepOnlyOnce) {
  const Quaternion turned = Quaternion::Euler(0.0f, 30.0f, 0.0f);
  line.GetTransform().SetRotation(turned);
  line.acValue = 0.4f;
  line.SetSplit(true);
  EXPECT_TRUE(line.lineRenderer->IsEnabled());
  EXPECT_EQ(line.GetTransform().Rotation(), Quaternion::Identity());
  EXPECT_EQ(line.acValue, 0.0f);

  line.GetTransform().SetRotation(turned);
  line.acValue = 0.4f;
  line.SetSplit(true);
  EXPECT_EQ(line.GetTransform().Rotation(), turned.Normalized());
  EXPECT_EQ(line.acValue, 0.4f);

  line.SetSplit(false);
  EXPECT_FALSE(line.lineRenderer->IsEnabled());
  EXPECT_EQ(line.GetTransform().Rotation(), turned.Normalized());
}

// The line sits at the figure's centre, inside its trigger, facing +z; balls have radius 0.3.
struct RayCase {
  const char* name;
  std::vector<std::pair<float, bool>> balls;  // z of the centre, marked
  int split;                                  // index of the ball cut, -1 for none
  bool nothingHit;                            // the figure's own trigger is never hit
};

// GoogleTest finds this overload by argument lookup and prints the case's name in place of its raw
// bytes.
void PrintTo(const RayCase& c, std::ostream* out) { *out << c.name; }

class SplitRay : public SplitLineTest, public testing::WithParamInterface<RayCase> {};

TEST_P(SplitRay, CutsTheNearestBallWithinOneUnitWhenItIsMarked) {
  // Handles compare equal to nullptr once their ball is destroyed, which is how the loop below
  // tells the cut ball from the others. That check comes after one more frame, while the cut count
  // and the hit are read straight after TrySplit.
  std::vector<Engine::Handle<CellBall>> balls;
  for (const auto& [z, marked] : GetParam().balls) balls.emplace_back(Ball({0.0f, 1.6f, z}, marked));

  line.TrySplit();
  EXPECT_EQ(scene.splits, GetParam().split >= 0 ? 1 : 0);
  EXPECT_EQ(line.hit.collider == nullptr, GetParam().nothingHit);
  scene.Runtime().Step(1.0f / 60.0f);
  for (std::size_t i = 0; i < balls.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(balls[i] == nullptr, static_cast<int>(i) == GetParam().split);
  }
}

// The reach is measured to the surface, so a centre at 1.2 is met at 0.9 and cut, while one at
// 1.35 starts at 1.05 and is missed. In the first case the nearer ball is made second, so creation
// order cannot decide the result. An unmarked ball at 0.8 shields the marked one behind it and
// still counts as a hit.
INSTANTIATE_TEST_SUITE_P(Balls, SplitRay,
                         testing::Values(RayCase{"NearestOfTwo", {{1.2f, true}, {0.8f, true}}, 1, false},
                                         RayCase{"SurfaceAtNineTenths", {{1.2f, true}}, 0, false},
                                         RayCase{"SurfaceBeyondOneUnit", {{1.35f, true}}, -1, true},
                                         RayCase{"ObstacleInFront", {{0.8f, false}, {1.2f, true}}, -1, false},
                                         RayCase{"Behind", {{-0.8f, true}}, -1, true}),
                         [](const testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST_F(SplitLineTest, AColliderThatIsNoBallStopsTheRayAndIsLeftAlone) {
  Engine::GameObject& wall = scene.Runtime().CreateObject("wall");
  wall.GetTransform().SetPosition({0.0f, 1.6f, 0.5f});
  wall.AddComponent<Engine::BoxCollider>().SetSize({2.0f, 2.0f, 0.1f});
  // The ball's near surface is at 0.7, within reach and marked, so it is the wall that keeps it
  // whole.
  Ball({0.0f, 1.6f, 1.0f}, true);
  line.TrySplit();
  EXPECT_EQ(scene.splits, 0);
  EXPECT_EQ(line.hit.collider.Get(), wall.GetComponent<Engine::BoxCollider>());
}

TEST_F(SplitLineTest, ALineSwitchedOnOnlyShowsItselfAndUpdate1SweepsAndCuts) {
  Engine::Handle<CellBall> inFront(Ball({0.0f, 1.6f, 0.8f}, true));
  line.SetSplit(true);
  scene.Runtime().Step(0.1f);
  EXPECT_EQ(scene.splits, 0) << "its own frame step casts nothing";

  // 90 degrees a second about +y for 0.1 s, sped up by GetMul(0.2).
  line.speed = 90.0f;
  line.rotateAxis = Vector3::Up();
  // The action calls Update1 from within each later frame, so the sweep sees that frame's time
  // step.
  line.GetGameObject().AddComponent<PhysicsTest::FrameAction>([&] { line.Update1(); });
  scene.Runtime().Step(0.1f);
  EXPECT_NEAR(line.acValue, 0.2f, 1e-6f);
  // 90 degrees a second for 0.1 s is 9 degrees, and GetMul(0.2) = 1 + 1.69 * 0.04 = 1.0676 makes
  // it about 9.61. The factor therefore comes from acValue as it stands after this frame.
  EXPECT_NEAR(Quaternion::Angle(line.GetTransform().Rotation(), Quaternion::Identity()), 9.0f * 1.0676f, 1e-3f);
  // At 9.6 degrees the ray passes about 0.8 * sin(9.6) = 0.13 from the ball's centre, well inside
  // its radius of 0.3.
  EXPECT_EQ(scene.splits, 1) << "the ray still reaches the ball 9.6 degrees off";

  line.SetSplit(false);
  const Quaternion stopped = line.GetTransform().Rotation();
  // The action is still attached and calls Update1 in this frame too, so the unchanged rotation
  // shows that a line switched off does not sweep.
  scene.Runtime().Step(0.1f);
  EXPECT_EQ(line.GetTransform().Rotation(), stopped);
}

}  // namespace
