/*
 * Checks how a transform's world placement follows from its local one and its parent's, and how
 * setting world values, reparenting and turning work back to local values. Most cases use a child
 * under a parent that is moved, turned and scaled at once, so that a step left out or done in the
 * wrong order shows in the numbers. The last test stands apart and checks the change counter that
 * transforms of separate runtimes share.
 */
#include "platform/core/object/Transform.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "ExpectNear.h"
#include "platform/core/io/Log.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace {

using Engine::GameObject;
using Engine::Quaternion;
using Engine::Runtime;
using Engine::Transform;
using Engine::Vector3;

using CoreTest::ExpectNear;
using CoreTest::tolerance;

class TransformTest : public testing::Test {
 protected:
  // A parent at (10, 0, 0), turned 90 degrees about up and scaled by 2, with one child.
  TransformTest() {
    // The members below are already initialised when this body runs, so parent refers to a live
    // object.
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
  }

  // The runtime has to come first: the references after it are to objects it creates, each
  // obtained through the one before.
  Runtime runtime;
  GameObject& parentObject = runtime.CreateObject("parent");
  Transform& parent = parentObject.GetTransform();
  Transform& child = parentObject.CreateChild("child").GetTransform();
};

TEST_F(TransformTest, WorldValuesComeThroughTheParent) {
  child.SetLocalPosition({0, 0, 1});
  // Local forward of the parent is world right; scale doubles the distance.
  ExpectNear(child.Position(), {12, 0, 0});
  ExpectNear(child.Forward(), {1, 0, 0});
  ExpectNear(child.LossyScale(), {2, 2, 2});
  ExpectNear(child.EulerAngles(), {0, 90, 0});
}

TEST_F(TransformTest, SettingWorldValuesSolvesForLocalOnes) {
  child.SetPosition({10, 0, 4});
  ExpectNear(child.Position(), {10, 0, 4});
  // The world offset from the parent is (0, 0, 4). The parent's local right points along world -z,
  // so undoing the turn gives (-4, 0, 0), and undoing the scale of 2 gives (-2, 0, 0).
  ExpectNear(child.LocalPosition(), {-2, 0, 0});
  child.SetRotation(Quaternion::Identity());
  ExpectNear(child.Forward(), {0, 0, 1});
  // Facing world forward under a parent turned by 90 degrees takes a local turn of -90, which is
  // reported as 270.
  ExpectNear(child.LocalEulerAngles(), {0, 270, 0});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPlacementOrTheLocalOne) {
  Transform& loose = runtime.CreateObject("loose").GetTransform();
  loose.SetPosition({1, 2, 3});
  loose.SetLocalScale({4, 4, 4});
  Transform& kept = runtime.CreateObject("kept").GetTransform();
  kept.SetPosition({1, 2, 3});

  // Keeping the world placement means new local values: to stay at a world scale of 4 under a
  // parent scaled by 2, the local scale has to become 2.
  loose.SetParent(&parent, true);
  ExpectNear(loose.Position(), {1, 2, 3});
  ExpectNear(loose.LossyScale(), {4, 4, 4});
  ExpectNear(loose.Forward(), {0, 0, 1});

  kept.SetParent(&parent, false);
  ExpectNear(kept.LocalPosition(), {1, 2, 3});
  // The local values stay, so the object jumps in the world: (1, 2, 3) is scaled to (2, 4, 6),
  // turned to (6, 4, -2) and moved to (16, 4, -2).
  ExpectNear(kept.Position(), parent.TransformPoint({1, 2, 3}));
  ExpectNear(kept.Forward(), {1, 0, 0});
}

TEST_F(TransformTest, ParentingUnderItsOwnDescendantIsRefused) {
  Engine::LogCapture log;
  EXPECT_FALSE(parent.SetParent(&child));
  EXPECT_FALSE(parent.SetParent(&parent));
  EXPECT_EQ(parent.Parent(), nullptr);
  // The refusal must also leave the existing link alone, with the child still under its parent.
  EXPECT_EQ(&child.GetGameObject(), &parentObject.GetChild(0).GetTransform().GetGameObject());
  EXPECT_EQ(log.Lines().size(), 2u);
}

TEST_F(TransformTest, InverseTransformPointUndoesTransformPoint) {
  const Vector3 local(0.5f, -1.5f, 3.0f);
  child.SetLocalPosition({1, 1, 1});
  // Three different angles on top of the parent's turn and scale, so undoing the steps in the
  // wrong order would not lead back to the point.
  child.SetLocalEulerAngles({20, 30, 40});
  ExpectNear(child.InverseTransformPoint(child.TransformPoint(local)), local);
}

TEST_F(TransformTest, RotateTurnsAboutAWorldAxisInPlace) {
  child.SetPosition({0, 5, 0});
  // With the world rotation cleared, world right is not the parent's right, which points along
  // world -z, so a turn about the parent's axis would give another forward.
  child.SetRotation(Quaternion::Identity());
  child.Rotate(Vector3::Right(), 90.0f);
  ExpectNear(child.Position(), {0, 5, 0});
  ExpectNear(child.Forward(), {0, -1, 0});
  child.Translate({1, 0, 0});
  // The step is one world unit; the parent's scale does not double it.
  ExpectNear(child.Position(), {1, 5, 0});
}

// Two runtimes on two threads move their own objects: every change is counted, none lost to a race.
TEST(TransformRevision, ChangesOnTwoThreadsAreAllCounted) {
  constexpr int changes = 200000;
  Runtime first;
  Runtime second;
  Transform& a = first.CreateObject("a").GetTransform();
  Transform& b = second.CreateObject("b").GetTransform();
  // The counter is shared by both runtimes, so it is read only after the objects exist; creating
  // them then cannot add to the difference.
  const std::uint64_t before = Transform::Revision();
  std::vector<std::thread> threads;
  for (Transform* moved : {&a, &b}) {
    threads.emplace_back([moved] {
      for (int i = 0; i < changes; ++i) moved->SetLocalPosition({float(i), 0, 0});
    });
  }
  // Both threads have to finish before the counter is read again. It must then have grown by 2 ×
  // 200,000 = 400,000.
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(Transform::Revision() - before, std::uint64_t{2} * changes);
}

}  // namespace
