/*
 * Tests two cached look-ups on a component: its own transform, and a rect transform that may be
 * absent, added later or replaced. The first is kept after one request, while the second searches
 * again whenever it holds nothing alive.
 */
#include "framework/toolkit/BaseBehaviour.h"

#include <gtest/gtest.h>

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace PelkGame {
namespace {

class BaseBehaviourTest : public testing::Test {
 protected:
  Engine::Runtime runtime;
  Engine::GameObject& object = runtime.CreateObject("behaviour");
  BaseBehaviour& behaviour = object.AddComponent<BaseBehaviour>();
};

TEST_F(BaseBehaviourTest, CacheTfIsTheOwnTransformKeptByOneHandle) {
  // Every handle holds the target's life token, so the token's holders show whether one is kept.
  const auto life = object.GetTransform().Life();
  // The baseline already includes the local holder above, so only handles made later raise it.
  const long unheld = life.use_count();
  EXPECT_EQ(&behaviour.cacheTf(), &object.GetTransform());
  EXPECT_EQ(life.use_count(), unheld + 1);
  EXPECT_EQ(&behaviour.cacheTf(), &object.GetTransform());
  // A second handle would show here as unheld + 2.
  EXPECT_EQ(life.use_count(), unheld + 1);
}

TEST_F(BaseBehaviourTest, CacheRtfIsEmptyUntilTheObjectHasARectTransform) {
  // An empty answer must not be remembered, or the component added next would be missed.
  EXPECT_EQ(behaviour.cacheRtf(), nullptr);
  auto& rect = object.AddComponent<Engine::UI::RectTransform>();
  EXPECT_EQ(behaviour.cacheRtf(), &rect);
}

TEST_F(BaseBehaviourTest, CacheRtfLetsGoOfADestroyedRectTransform) {
  auto& rect = object.AddComponent<Engine::UI::RectTransform>();
  ASSERT_EQ(behaviour.cacheRtf(), &rect);
  object.RemoveComponent(rect);
  runtime.Step(0.1f);
  EXPECT_EQ(behaviour.cacheRtf(), nullptr);
  auto& replacement = object.AddComponent<Engine::UI::RectTransform>();
  EXPECT_EQ(behaviour.cacheRtf(), &replacement);
}

}  // namespace
}  // namespace PelkGame
