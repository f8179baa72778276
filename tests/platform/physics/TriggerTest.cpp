/*
 * Checks when overlapping colliders report entry and exit, by logging the calls each object
 * receives while the runtime steps. A ContactLog sits on one or both objects, and the logs are
 * compared whole, so a repeated, missing or misplaced call fails. Moves and switches made between
 * steps are reported by the next step.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "PhysicsScene.h"
#include "platform/core/object/Transform.h"
#include "platform/physics/TriggerListener.h"

namespace {

using Engine::Vector3;
using PhysicsTest::Body;

// Stores names rather than colliders, so the lines stay readable after the other object is
// destroyed. The order of lines is the order of calls.
class ContactLog : public Engine::Component, public Engine::TriggerListener {
 public:
  std::vector<std::string> lines;

  void OnTriggerEnter(Engine::Collider& other) override { lines.push_back("enter " + other.Name()); }
  void OnTriggerExit(Engine::Collider& other) override { lines.push_back("exit " + other.Name()); }
};

struct MovedBall {
  // Also becomes the suffix of the test's name, so it must be unique and hold only letters and
  // digits.
  const char* what;
  Body body;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of MovedBall; without
// it, failures would print raw bytes.
void PrintTo(const MovedBall& ball, std::ostream* out) { *out << ball.what; }

class TriggerEntry : public testing::TestWithParam<MovedBall> {};

// The ball is moved by code each frame through the figure's trigger and back in again.
TEST_P(TriggerEntry, IsReportedOncePerEntryToBothObjectsAndAgainAfterLeaving) {
  PhysicsTest::PhysicsScene scene;
  Engine::GameObject& figure = scene.Ball("figure", Vector3(0.0f, 0.0f, 0.0f), 0.5f);
  figure.GetComponent<Engine::SphereCollider>()->SetIsTrigger(true);
  auto& figureLog = figure.AddComponent<ContactLog>();
  Engine::GameObject& ball = scene.Ball("ball", Vector3(0.0f, 0.0f, 3.0f), 0.5f, GetParam().body);
  auto& ballLog = ball.AddComponent<ContactLog>();
  // Captured by reference below, so changing it later turns the ball round without a new
  // component.
  float speed = -3.0f;
  ball.AddComponent<PhysicsTest::FrameAction>(
      [&] { ball.GetTransform().Translate(Vector3(0.0f, 0.0f, speed * scene.runtime.Time().DeltaTime())); });

  // 0.02 s frames, one physics step each: 0.06 units a frame, through the figure (touching for
  // z in [-1, 1]) and out to z = -3.
  for (int frame = 0; frame < 100; ++frame) scene.runtime.Step(0.02f);
  EXPECT_EQ(figureLog.lines, (std::vector<std::string>{"enter ball", "exit ball"}));
  EXPECT_EQ(ballLog.lines, (std::vector<std::string>{"enter figure", "exit figure"}));

  speed = 3.0f;
  // 40 × 0.06 = 2.4 units bring the ball from -3 to about -0.6, inside the touching range, so a
  // second entry is due but no second exit.
  for (int frame = 0; frame < 40; ++frame) scene.runtime.Step(0.02f);
  EXPECT_EQ(figureLog.lines, (std::vector<std::string>{"enter ball", "exit ball", "enter ball"}));
}

INSTANTIATE_TEST_SUITE_P(MovedByCode, TriggerEntry,
                         testing::Values(MovedBall{"Kinematic", Body::Kinematic}, MovedBall{"Static", Body::None}),
                         [](const testing::TestParamInfo<MovedBall>& info) { return std::string(info.param.what); });

TEST(Trigger, DisabledListenersAreNotCalledAndDestroyedObjectsLeaveWithoutExit) {
  PhysicsTest::PhysicsScene scene;
  Engine::GameObject& figure = scene.Ball("figure", Vector3::Zero(), 1.0f);
  figure.GetComponent<Engine::SphereCollider>()->SetIsTrigger(true);
  auto& figureLog = figure.AddComponent<ContactLog>();
  auto& muted = figure.AddComponent<ContactLog>();
  // Muted before the first step, so it must miss the very entry that its twin on the same object
  // logs.
  muted.SetEnabled(false);
  Engine::GameObject& ball = scene.Ball("ball", Vector3(0.0f, 0.0f, 0.5f), 0.25f, Body::Kinematic);
  scene.runtime.Step(0.02f);
  EXPECT_EQ(figureLog.lines, std::vector<std::string>{"enter ball"});
  EXPECT_TRUE(muted.lines.empty());

  scene.runtime.Destroy(ball);
  // Two steps give a late exit call the chance to show up.
  scene.runtime.Step(0.02f);
  scene.runtime.Step(0.02f);
  EXPECT_EQ(figureLog.lines, std::vector<std::string>{"enter ball"});
}

TEST(Trigger, SwitchingAColliderOffEndsTheContactAndOnBeginsItAgain) {
  PhysicsTest::PhysicsScene scene;
  Engine::GameObject& figure = scene.Ball("figure", Vector3::Zero(), 1.0f);
  figure.GetComponent<Engine::SphereCollider>()->SetIsTrigger(true);
  auto& figureLog = figure.AddComponent<ContactLog>();
  Engine::GameObject& ball = scene.Ball("ball", Vector3(0.5f, 0.0f, 0.0f), 0.25f);
  auto& ballLog = ball.AddComponent<ContactLog>();
  scene.runtime.Step(0.02f);
  ball.SetActive(false);
  scene.runtime.Step(0.02f);
  ball.SetActive(true);
  scene.runtime.Step(0.02f);
  EXPECT_EQ(figureLog.lines, (std::vector<std::string>{"enter ball", "exit ball", "enter ball"}));
  // The ball is inactive when the contact ends, so it hears no exit, and its log holds two entries
  // in a row.
  EXPECT_EQ(ballLog.lines, (std::vector<std::string>{"enter figure", "enter figure"}));
}

TEST(Trigger, SolidCollidersWithoutTriggerReportNothing) {
  PhysicsTest::PhysicsScene scene;
  auto& log = scene.Ball("a", Vector3::Zero(), 1.0f).AddComponent<ContactLog>();
  // The centres are 0.5 apart with radii of 1 each, so the two overlap deeply and silence cannot
  // come from a lack of contact.
  scene.Ball("b", Vector3(0.0f, 0.5f, 0.0f), 1.0f, Body::Kinematic);
  scene.runtime.Step(0.02f);
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
