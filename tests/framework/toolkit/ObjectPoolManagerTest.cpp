/*
 * Gives an ObjectPoolManager one configured item node, runs a frame, and checks that requests by
 * name still return null and that nothing was pooled.
 */
#include "framework/toolkit/ObjectPoolManager.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/object/GameObject.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"

namespace PelkGame {
namespace {

TEST(ObjectPoolManagerTest, CarriesConfigurationAndHandsOutNothing) {
  Engine::Runtime runtime;
  ObjectPoolManager& manager = runtime.CreateObject("pools").AddComponent<ObjectPoolManager>();
  manager.itemNodes.push_back({std::make_shared<Engine::ObjectTemplate>("ball", nullptr), 4, "ball"});
  runtime.Step(0.1f);
  EXPECT_EQ(manager.GetObject("ball"), nullptr);
  EXPECT_EQ(manager.GetObject("other"), nullptr);
  EXPECT_TRUE(manager.poolDic.empty());
  // The one root is the "pools" object itself, so no ball was created.
  EXPECT_EQ(runtime.ActiveScene().RootCount(), 1u);
}

}  // namespace
}  // namespace PelkGame
