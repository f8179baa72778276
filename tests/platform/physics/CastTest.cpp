/*
 * Casts rays and boxes through small scenes built with PhysicsScene and checks which collider is
 * met first, how far away and with what normal. Scenes are built anew for each test, and for each
 * case in the looped ones, so nothing carries over. Apart from the test about movement within a
 * frame, no runtime step comes before a cast, so queries must see transforms, sizes and on/off
 * switches as they stand at the call. One hit record is often reused for several casts, so its
 * fields count only after a cast that returned true.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "PhysicsScene.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/object/Transform.h"

namespace {

using Engine::Quaternion;
using Engine::RaycastHit;
using Engine::Vector3;
using PhysicsTest::Body;

// Error allowed for ray hits on balls; the exactness tests use tighter bounds of their own and the
// box casts looser ones.
constexpr float tolerance = 2e-3f;

TEST(Raycast, FindsTheNearerOfTwoTaggedBallsAndMissesOneBeyondTheDistance) {
  PhysicsTest::PhysicsScene scene;
  // The far ball is made first, so a cast that returned the first collider made would fail.
  Engine::GameObject& far = scene.Ball("far", Vector3(0.0f, 0.0f, 5.0f), 0.5f, Body::Kinematic);
  Engine::GameObject& near = scene.Ball("near", Vector3(0.0f, 0.0f, 3.0f), 0.5f, Body::Kinematic);
  far.SetTag("CellBall");
  near.SetTag("CellBall");

  RaycastHit hit;
  // The direction has length 2, yet the distance must come out in world units: 3 - 0.5 = 2.5, not
  // 1.25.
  ASSERT_TRUE(scene.world.Raycast(Vector3::Zero(), Vector3(0.0f, 0.0f, 2.0f), hit, 10.0f));
  EXPECT_EQ(&hit.collider->GetGameObject(), &near);
  EXPECT_TRUE(hit.collider->GetGameObject().CompareTag("CellBall"));
  EXPECT_NEAR(hit.distance, 2.5f, tolerance);
  EXPECT_NEAR(hit.point.z, 2.5f, tolerance);
  EXPECT_NEAR(hit.normal.z, -1.0f, tolerance);

  // The near ball's face is at 2.5, so a limit of 2.4 stops just short of it.
  EXPECT_FALSE(scene.world.Raycast(Vector3::Zero(), Vector3::Forward(), hit, 2.4f));
  // No step follows, so the destroyed ball must leave queries at once. The far ball's face is then
  // first, at 4.5: within 10 but beyond 4.
  scene.runtime.Destroy(near);
  ASSERT_TRUE(scene.world.Raycast(Vector3::Zero(), Vector3::Forward(), hit, 10.0f));
  EXPECT_EQ(&hit.collider->GetGameObject(), &far);
  EXPECT_FALSE(scene.world.Raycast(Vector3::Zero(), Vector3::Forward(), hit, 4.0f));
}

TEST(Raycast, ReportsTheNearestOfSeveralBallsWhateverOrderTheyWereMadeIn) {
  // All four lie in one stretch of the ray's walk, so the walk itself must pick the nearest.
  const std::array<float, 4> depths = {3.0f, 4.5f, 6.0f, 8.0f};
  // Static and kinematic colliders are each tried in all 24 orders of making, 48 scenes in all.
  for (Body body : {Body::None, Body::Kinematic}) {
    // Must start in ascending order: next_permutation returns false on wrapping round to it, so
    // starting later would skip orders.
    std::array<std::size_t, 4> order = {0, 1, 2, 3};
    do {
      std::string made;
      for (std::size_t i : order) made += std::to_string(i);
      SCOPED_TRACE("made in order " + made + (body == Body::None ? ", static" : ", kinematic"));
      PhysicsTest::PhysicsScene scene;
      // The name carries the index of the depth, not of the making, so "ball 0" is the one at
      // depth 3 in every order.
      for (std::size_t i : order) scene.Ball("ball " + std::to_string(i), Vector3(0.0f, 0.0f, depths[i]), 0.5f, body);
      RaycastHit hit;
      ASSERT_TRUE(scene.world.Raycast(Vector3::Zero(), Vector3::Forward(), hit, 10.0f));
      EXPECT_EQ(hit.collider->Name(), "ball 0");
      EXPECT_NEAR(hit.distance, 2.5f, tolerance);
    } while (std::next_permutation(order.begin(), order.end()));
  }
}

TEST(Raycast, SeesABallWhereItsComponentMovedItThisFrame) {
  PhysicsTest::PhysicsScene scene;
  Engine::GameObject& ball = scene.Ball("ball", Vector3(0.0f, 0.0f, 50.0f), 0.5f, Body::Kinematic);
  // This step leaves the ball known to the world at z = 50, far beyond the one-unit ray, so a
  // query using that old place would miss.
  scene.runtime.Step(0.02f);
  bool found = false;
  // The near face comes to 0.8 - 0.5 = 0.3, within reach, and the ray's origin stays outside the
  // ball. The test relies on this Update running before the one that casts.
  ball.AddComponent<PhysicsTest::FrameAction>([&] { ball.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 0.8f)); });
  scene.runtime.CreateObject("line").AddComponent<PhysicsTest::FrameAction>([&] {
    RaycastHit hit;
    found = scene.world.Raycast(Vector3::Zero(), Vector3::Forward(), hit, 1.0f);
  });
  scene.runtime.Time().SetFixedDeltaTime(1.0f);  // no physics step in the next frame
  scene.runtime.Step(0.02f);
  EXPECT_TRUE(found);
}

TEST(Raycast, MeetsTurnedBoxesAndFarBallsExactly) {
  // A negative distance marks an expected miss. The turn is in degrees about y, and a turned case
  // has its normal checked only by the size of x.
  struct Case {
    const char* what;
    bool box;
    Vector3 position;
    float turnY;
    float distance;
    Vector3 normal;
  };
  // Distances are the centre's depth less the shape's reach along the ray: 3 - 0.5 = 2.5 face on,
  // 3 - 0.707 = 2.293 edge on, 700 - 0.5 = 699.5 far away. The last ball's centre is 0.6 from the
  // ray, more than its radius of 0.5, so it is missed.
  const Case cases[] = {
      {"box face on", true, Vector3(0.0f, 0.0f, 3.0f), 0.0f, 2.5f, Vector3(0.0f, 0.0f, -1.0f)},
      // Turned 45 degrees, the box meets the ray with its edge half a diagonal early.
      {"box edge on", true, Vector3(0.0f, 0.0f, 3.0f), 45.0f, 3.0f - std::sqrt(0.5f),
       Vector3(-std::sqrt(0.5f), 0.0f, -std::sqrt(0.5f))},
      {"ball far away", false, Vector3(0.0f, 0.0f, 700.0f), 0.0f, 699.5f, Vector3(0.0f, 0.0f, -1.0f)},
      {"ball off the ray", false, Vector3(0.0f, 0.6f, 3.0f), 0.0f, -1.0f, Vector3::Zero()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PhysicsTest::PhysicsScene scene;
    Engine::GameObject& target =
        c.box ? scene.Box("target", c.position, Vector3::One()) : scene.Ball("target", c.position, 0.5f);
    target.GetTransform().SetEulerAngles(Vector3(0.0f, c.turnY, 0.0f));
    RaycastHit hit;
    // An infinite limit must work as no limit, without spoiling the distance computed.
    const bool found =
        scene.world.Raycast(Vector3::Zero(), Vector3::Forward(), hit, std::numeric_limits<float>::infinity());
    ASSERT_EQ(found, c.distance >= 0.0f);
    if (!found) continue;
    // Floats near 700 are about 0.00006 apart, so even the far ball must be right to within some
    // 16 float steps.
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
    // Either face of the leading edge will do.
    if (c.turnY == 0.0f) {
      EXPECT_NEAR(hit.normal.z, c.normal.z, 1e-4f);
    } else {
      EXPECT_NEAR(std::fabs(hit.normal.x), std::sqrt(0.5f), 1e-4f);
    }
  }
}

// A long thin bar turned about y: the ray meets it where the engine's own rotation puts it, so
// Bullet must turn shapes the same way round.
TEST(Raycast, MeetsABarWhereTheTransformTurnedIt) {
  PhysicsTest::PhysicsScene scene;
  Engine::GameObject& bar = scene.Box("bar", Vector3(1.0f, 0.0f, 3.0f), Vector3(4.0f, 0.2f, 0.2f));
  bar.GetTransform().SetEulerAngles(Vector3(0.0f, 30.0f, 0.0f));
  const Quaternion turn = bar.GetTransform().Rotation();
  const Vector3 along = turn * Vector3::Right();
  const Vector3 across = turn * Vector3::Forward();
  // The ray runs at x = 2, one unit right of the bar's centre. The centre line gets there after 1
  // / cos 30 = 1.155 units, which shifts z by 0.577. The sign follows the turn, so a shape turned
  // the wrong way would be hit about 1.15 units off.
  const float centreZ = 3.0f + (2.0f - 1.0f) / along.x * along.z;
  // The half thickness of 0.1 is measured square to the bar; along the ray it takes 0.1 / 0.866 =
  // 0.115.
  const float nearFaceZ = centreZ - 0.1f / across.z;

  RaycastHit hit;
  ASSERT_TRUE(scene.world.Raycast(Vector3(2.0f, 0.0f, -5.0f), Vector3::Forward(), hit, 20.0f));
  EXPECT_NEAR(hit.point.z, nearFaceZ, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -across.x, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -across.z, 1e-4f);
  // This tiny box may touch 0.01 to the side of x = 2, where the slanted face is about 0.006
  // nearer or farther, so its point gets a wider tolerance than the ray's.
  ASSERT_TRUE(scene.world.BoxCast(Vector3(2.0f, 0.0f, -5.0f), Vector3(0.01f, 0.01f, 0.01f), Vector3::Forward(), hit,
                                  Quaternion::Identity()));
  EXPECT_NEAR(hit.point.z, nearFaceZ, 0.02f);
}

TEST(Raycast, FollowsChangesOfSizeCentreAndScale) {
  PhysicsTest::PhysicsScene scene;
  Engine::GameObject& ball = scene.Ball("ball", Vector3(0.0f, 0.0f, 5.0f), 0.5f);
  auto& sphere = *ball.GetComponent<Engine::SphereCollider>();
  RaycastHit hit;
  // A miss gives -1, which fails the comparisons below instead of passing on a stale distance.
  auto distance = [&] {
    return scene.world.Raycast(Vector3::Zero(), Vector3::Forward(), hit, 100.0f) ? hit.distance : -1.0f;
  };
  EXPECT_NEAR(distance(), 4.5f, tolerance);
  sphere.SetRadius(1.0f);
  EXPECT_NEAR(distance(), 4.0f, tolerance);
  // Radius 1 times the y factor 2 applies in all directions, so the ray along z, where the factor
  // is 1, meets the ball at 5 - 2 = 3.
  ball.GetTransform().SetLocalScale(Vector3(1.0f, 2.0f, 1.0f));  // the largest factor scales a ball
  EXPECT_NEAR(distance(), 3.0f, tolerance);
  // The z factor is 1, so the centre moves to 5 - 1 = 4, and less the scaled radius 2 the distance
  // is 2.
  sphere.SetCenter(Vector3(0.0f, 0.0f, -1.0f));  // in local space, so scaled too
  EXPECT_NEAR(distance(), 2.0f, tolerance);
}

TEST(Raycast, SeesAColliderWhereItsParentTookIt) {
  PhysicsTest::PhysicsScene scene;
  Engine::GameObject& parent = scene.runtime.CreateObject("parent");
  Engine::GameObject& child = parent.CreateChild("child");
  child.GetTransform().SetLocalPosition(Vector3(0.0f, 0.0f, 1.0f));
  child.AddComponent<Engine::SphereCollider>();
  RaycastHit hit;
  const Vector3 origin(5.0f, 0.0f, -2.0f);
  EXPECT_FALSE(scene.world.Raycast(origin, Vector3::Forward(), hit, 10.0f));
  // Only the parent moves, yet the child's collider must follow to (5, 0, 1): 3 units from the
  // origin, less a radius of 0.5, gives 2.5.
  parent.GetTransform().SetPosition(Vector3(5.0f, 0.0f, 0.0f));
  ASSERT_TRUE(scene.world.Raycast(origin, Vector3::Forward(), hit, 10.0f));
  EXPECT_NEAR(hit.distance, 2.5f, tolerance);
  Engine::GameObject& other = scene.runtime.CreateObject("other");
  // Under a parent at the world's origin the same local values put the child back at x = 0, five
  // units beside the ray.
  child.GetTransform().SetParent(&other.GetTransform(), false);  // keeps its local values
  EXPECT_FALSE(scene.world.Raycast(origin, Vector3::Forward(), hit, 10.0f));
}

TEST(Raycast, HitsTriggersOnlyWhenAskedAndNeverTheColliderItStartsIn) {
  PhysicsTest::PhysicsScene scene;
  // The ray starts inside this trigger. The first cast accepts triggers, so there it is passed
  // over for holding the origin, not for being a trigger.
  scene.Ball("figure", Vector3::Zero(), 0.5f).GetComponent<Engine::SphereCollider>()->SetIsTrigger(true);
  scene.Ball("gate", Vector3(0.0f, 0.0f, 2.0f), 0.5f).GetComponent<Engine::SphereCollider>()->SetIsTrigger(true);
  scene.Ball("wall", Vector3(0.0f, 0.0f, 4.0f), 0.5f);

  RaycastHit hit;
  ASSERT_TRUE(scene.world.Raycast(Vector3::Zero(), Vector3::Forward(), hit, 10.0f));
  EXPECT_EQ(hit.collider->Name(), "gate");
  scene.world.SetQueriesHitTriggers(false);
  ASSERT_TRUE(scene.world.Raycast(Vector3::Zero(), Vector3::Forward(), hit, 10.0f));
  EXPECT_EQ(hit.collider->Name(), "wall");
  EXPECT_NEAR(hit.distance, 3.5f, tolerance);
}

TEST(Raycast, SkipsSwitchedOffCollidersAtOnce) {
  PhysicsTest::PhysicsScene scene;
  Engine::GameObject& ball = scene.Ball("ball", Vector3(0.0f, 0.0f, 2.0f));
  RaycastHit hit;
  // No step runs between a switch and its cast, so the query itself must honour the new state.
  ball.SetActive(false);
  EXPECT_FALSE(scene.world.Raycast(Vector3::Zero(), Vector3::Forward(), hit, 10.0f));
  ball.SetActive(true);
  EXPECT_TRUE(scene.world.Raycast(Vector3::Zero(), Vector3::Forward(), hit, 10.0f));
}

TEST(BoxCast, MeetsATargetSoonerWhenTurnedSoItsCornerLeads) {
  PhysicsTest::PhysicsScene scene;
  // The target's near face is at z = 5.
  scene.Box("target", Vector3(0.0f, 0.0f, 5.5f), Vector3::One());
  // BoxCast takes half extents while scene.Box takes full sizes, so this is a one-unit cube whose
  // front face starts at 0.5 and travels 5 - 0.5 = 4.5.
  const Vector3 half(0.5f, 0.5f, 0.5f);

  RaycastHit hit;
  ASSERT_TRUE(scene.world.BoxCast(Vector3::Zero(), half, Vector3::Forward(), hit, Quaternion::Identity()));
  EXPECT_EQ(hit.collider->Name(), "target");
  EXPECT_NEAR(hit.distance, 4.5f, 0.01f);
  EXPECT_NEAR(hit.normal.z, -1.0f, 0.01f);

  // Turned 45 degrees about y, the leading edge is half a diagonal ahead of the centre.
  ASSERT_TRUE(
      scene.world.BoxCast(Vector3::Zero(), half, Vector3::Forward(), hit, Quaternion::Euler(0.0f, 45.0f, 0.0f)));
  EXPECT_NEAR(hit.distance, 5.0f - std::sqrt(0.5f), 0.01f);

  EXPECT_FALSE(scene.world.BoxCast(Vector3::Zero(), half, Vector3::Forward(), hit, Quaternion::Identity(), 4.4f));
}

TEST(BoxCast, TravelsAtAnAngleWithoutLimitAndPassesTheColliderItStartsIn) {
  PhysicsTest::PhysicsScene scene;
  const Vector3 along = Vector3(1.0f, 0.0f, 1.0f).Normalized();
  scene.Box("cell", Vector3::Zero(), Vector3::One());
  // About 212 units off the line of travel, yet inside the axis-aligned bounds of the endless
  // sweep, so bounds alone cannot rule it out.
  scene.Box("beside", Vector3(0.0f, 0.0f, 300.0f), Vector3::One());
  Engine::GameObject& target = scene.Box("target", along * 400.0f, Vector3(2.0f, 2.0f, 2.0f));
  // Turned to face the line of travel, so the two boxes meet flat: 400 - 1 - 0.5 = 398.5.
  target.GetTransform().SetRotation(Quaternion::LookRotation(along));

  RaycastHit hit;
  ASSERT_TRUE(
      scene.world.BoxCast(Vector3::Zero(), Vector3(0.5f, 0.5f, 0.5f), along, hit, Quaternion::LookRotation(along)));
  EXPECT_EQ(hit.collider->Name(), "target");
  EXPECT_NEAR(hit.distance, 398.5f, 0.05f);
}

}  // namespace
