/*
 * Steps dynamic, kinematic and static objects through the runtime and checks velocities and
 * transforms against hand-worked motion. Forces, gravity and contacts take effect in Step, mostly
 * in frames of 0.02 s, while destruction must show in queries before any step. PhysicsScene makes
 * bodies without gravity, so the falling ones switch it on first.
 */
#include <gtest/gtest.h>

#include "PhysicsScene.h"
#include "platform/core/object/Transform.h"

namespace {

using Engine::RigidBody;
using Engine::Vector3;
using PhysicsTest::Body;

TEST(ExplosionForce, IsZeroOutsideTheRadiusLargerNearerAndActsForOneStep) {
  PhysicsTest::PhysicsScene scene;
  RigidBody* bodies[3];
  // With a ball radius of 0.1 the surfaces are 0.4, 0.9 and 1.9 from the blast. The second centre
  // lies right on the radius of 1, but its surface is inside, so it still gets 10 × 0.1 = 1 N.
  const float xs[3] = {0.5f, 1.0f, 2.0f};
  for (int i = 0; i < 3; ++i) {
    Engine::GameObject& ball = scene.Ball("ball", Vector3(xs[i], 0.0f, 0.0f), 0.1f, Body::Dynamic);
    bodies[i] = ball.GetComponent<RigidBody>();
    bodies[i]->SetMass(2.0f);
    bodies[i]->AddExplosionForce(10.0f, Vector3::Zero(), 1.0f);
  }
  scene.runtime.Step(0.02f);

  // The nearest body's surface is 0.4 from the centre: 10 × (1 − 0.4) N on 2 kg for 0.02 s.
  EXPECT_NEAR(bodies[0]->Velocity().x, 10.0f * 0.6f / 2.0f * 0.02f, 1e-5f);
  EXPECT_NEAR(bodies[1]->Velocity().x, 10.0f * 0.1f / 2.0f * 0.02f, 1e-5f);
  EXPECT_EQ(bodies[2]->Velocity(), Vector3::Zero());
  EXPECT_NEAR(bodies[0]->Velocity().y, 0.0f, 1e-6f);

  scene.runtime.Step(0.02f);
  // The first step gave 6 / 2 × 0.02 = 0.06; a force still acting would have doubled it.
  EXPECT_NEAR(bodies[0]->Velocity().x, 0.06f, 1e-5f);
}

TEST(ExplosionForce, LiftTiltsThePushUpward) {
  PhysicsTest::PhysicsScene scene;
  auto& body = *scene.Ball("ball", Vector3(0.5f, 0.0f, 0.0f), 0.1f, Body::Dynamic).GetComponent<RigidBody>();
  // The lift equals the sideways offset of 0.5, so the push points 45 degrees up, with x and y
  // both about 4.24. Its strength stays 10 × (1 - 0.4) = 6, so the distance is taken from the
  // centre without the lift.
  const Vector3 force = body.ExplosionForceOn(10.0f, Vector3::Zero(), 1.0f, 0.5f);
  EXPECT_GT(force.y, 0.0f);
  EXPECT_NEAR(force.x, force.y, 1e-5f);
  EXPECT_NEAR(force.Length(), 6.0f, 1e-5f);
}

TEST(RigidBody, FallsUnderGravityWithItsTransformFollowingUnlessGravityIsOff) {
  PhysicsTest::PhysicsScene scene;
  Engine::GameObject& falling = scene.Ball("falling", Vector3::Zero(), 0.5f, Body::Dynamic);
  falling.GetComponent<RigidBody>()->SetUseGravity(true);
  Engine::GameObject& floating = scene.Ball("floating", Vector3(5.0f, 0.0f, 0.0f), 0.5f, Body::Dynamic);
  floating.GetComponent<RigidBody>()->SetVelocity(Vector3(0.0f, 0.0f, 1.0f));
  // Moving by the already updated velocity gives 9.81 × 0.0004 × 1275 = 5.003 units of fall,
  // against 4.905 in exact motion; the tolerance below admits both.
  for (int frame = 0; frame < 50; ++frame) scene.runtime.Step(0.02f);

  // One second: about 9.81 / 2 units down (a little more with steps of 0.02 s).
  EXPECT_NEAR(falling.GetTransform().Position().y, -4.95f, 0.06f);
  EXPECT_NEAR(falling.GetComponent<RigidBody>()->Velocity().y, -9.81f, 1e-3f);
  EXPECT_NEAR(floating.GetTransform().Position().z, 1.0f, 1e-4f);
  EXPECT_NEAR(floating.GetTransform().Position().y, 0.0f, 1e-6f);

  // Taking gravity away must leave the speed already gained untouched.
  scene.world.SetGravity(Vector3::Zero());
  const float fallingSpeed = falling.GetComponent<RigidBody>()->Velocity().y;
  for (int frame = 0; frame < 10; ++frame) scene.runtime.Step(0.02f);
  EXPECT_NEAR(falling.GetComponent<RigidBody>()->Velocity().y, fallingSpeed, 1e-5f);
}

TEST(RigidBody, DynamicBodyBouncesOffAStaticFloorAndKinematicOnesPassThrough) {
  PhysicsTest::PhysicsScene scene;
  // The floor's top is at -1 + 0.5 = -0.5, so the ball's centre cannot rest below 0; the check
  // leaves 0.1 for sinking in. The ghost goes 100 × 0.05 = 5 units down, to -4.
  scene.Box("floor", Vector3(0.0f, -1.0f, 0.0f), Vector3(20.0f, 1.0f, 20.0f));
  Engine::GameObject& ball = scene.Ball("ball", Vector3(0.0f, 1.0f, 0.0f), 0.5f, Body::Dynamic);
  ball.GetComponent<RigidBody>()->SetUseGravity(true);
  Engine::GameObject& ghost = scene.Ball("ghost", Vector3(3.0f, 1.0f, 0.0f), 0.5f, Body::Kinematic);
  ghost.AddComponent<PhysicsTest::FrameAction>([&] { ghost.GetTransform().Translate(Vector3(0.0f, -0.05f, 0.0f)); });
  for (int frame = 0; frame < 100; ++frame) scene.runtime.Step(0.02f);
  EXPECT_GT(ball.GetTransform().Position().y, -0.1f);
  EXPECT_LT(ghost.GetTransform().Position().y, -3.0f);
}

TEST(RigidBody, AddedLaterTheColliderStartsMovingAndRemovedItStops) {
  PhysicsTest::PhysicsScene scene;
  Engine::GameObject& ball = scene.Ball("ball", Vector3::Zero());
  // Steps once without a body, so the collider is already in the world as a static one when the
  // body arrives.
  scene.runtime.Step(0.02f);
  auto& body = ball.AddComponent<RigidBody>();
  body.SetVelocity(Vector3(1.0f, 0.0f, 0.0f));
  body.SetUseGravity(false);
  for (int frame = 0; frame < 10; ++frame) scene.runtime.Step(0.02f);
  EXPECT_NEAR(ball.GetTransform().Position().x, 0.2f, 1e-4f);

  ball.RemoveComponent(body);
  scene.runtime.Step(0.02f);
  const Vector3 stopped = ball.GetTransform().Position();
  for (int frame = 0; frame < 10; ++frame) scene.runtime.Step(0.02f);
  EXPECT_EQ(ball.GetTransform().Position(), stopped);
}

TEST(RigidBody, DestroyedBodyIsNoLongerHit) {
  PhysicsTest::PhysicsScene scene;
  Engine::GameObject& part = scene.runtime.CreateObject("part");
  Engine::GameObject& half = part.CreateChild("half");
  half.GetTransform().SetPosition(Vector3(0.0f, 0.0f, 2.0f));
  half.AddComponent<Engine::SphereCollider>();
  half.AddComponent<RigidBody>();
  Engine::RaycastHit hit;
  ASSERT_TRUE(scene.world.Raycast(Vector3::Zero(), Vector3::Forward(), hit, 5.0f));
  // Only the parent is destroyed; the child's collider must leave both kinds of query with it,
  // before a step.
  scene.runtime.Destroy(part);
  EXPECT_FALSE(scene.world.Raycast(Vector3::Zero(), Vector3::Forward(), hit, 5.0f));
  EXPECT_FALSE(scene.world.BoxCast(Vector3::Zero(), Vector3(0.2f, 0.2f, 0.2f), Vector3::Forward(), hit,
                                   Engine::Quaternion::Identity()));
  scene.runtime.Step(0.02f);
  // After a step the hit record must test as empty rather than still refer to the destroyed
  // collider.
  EXPECT_FALSE(hit.collider);
}

}  // namespace
