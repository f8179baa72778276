/*
 * Tests a component that makes copies of an object template under its own object or under a given
 * parent. The fixture gives the template a child, a position and a scale, and places the owner
 * away from the origin, so that a copy's local and world positions differ.
 */
#include "framework/toolkit/Creater.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace PelkGame {
namespace {

class CreaterTest : public testing::Test {
 protected:
  CreaterTest() {
    // The function adds the child when a copy is built, so a child count of 1 shows that it ran
    // for that copy.
    auto hint =
        std::make_shared<Engine::ObjectTemplate>("hint", [](Engine::GameObject& root) { root.CreateChild("label"); });
    hint->position = {1.0f, 2.0f, 0.0f};
    hint->localScale = {2.0f, 2.0f, 2.0f};
    creater.template_propotype = hint;
    owner.GetTransform().SetPosition({10.0f, 0.0f, 0.0f});
  }

  Engine::Runtime runtime;
  Engine::GameObject& owner = runtime.CreateObject("creater");
  Creater& creater = owner.AddComponent<Creater>();
};

TEST_F(CreaterTest, CreateMakesAFreshCopyUnderItsOwnObject) {
  Engine::GameObject& first = creater.Create();
  Engine::GameObject& second = creater.Create();
  EXPECT_NE(&first, &second);
  EXPECT_EQ(owner.ChildCount(), 2u);
  EXPECT_EQ(&owner.GetChild(0), &first);
  EXPECT_EQ(first.Name(), "hint");
  EXPECT_EQ(first.ChildCount(), 1u);
  EXPECT_EQ(first.GetTransform().LocalPosition(), (Engine::Vector3{1.0f, 2.0f, 0.0f}));
  // The template's position counts from the parent: 10 + 1 gives 11.
  EXPECT_EQ(first.GetTransform().Position(), (Engine::Vector3{11.0f, 2.0f, 0.0f}));
  EXPECT_EQ(first.GetTransform().LocalScale(), (Engine::Vector3{2.0f, 2.0f, 2.0f}));
}

TEST_F(CreaterTest, CreateUnderAnotherParent) {
  Engine::GameObject& parent = runtime.CreateObject("parent");
  Engine::GameObject& made = creater.Create(parent.GetTransform());
  EXPECT_EQ(parent.ChildCount(), 1u);
  EXPECT_EQ(made.GetTransform().LocalPosition(), (Engine::Vector3{1.0f, 2.0f, 0.0f}));
  // A given parent takes the owner's place entirely.
  EXPECT_EQ(owner.ChildCount(), 0u);
}

TEST_F(CreaterTest, WithoutATemplateCreateFails) {
  creater.template_propotype = nullptr;
  // Create returns a reference and so cannot answer with null; it throws instead.
  EXPECT_THROW(creater.Create(), std::logic_error);
}

}  // namespace
}  // namespace PelkGame
