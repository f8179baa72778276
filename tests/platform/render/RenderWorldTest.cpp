#include <gtest/gtest.h>

#include "platform/core/object/GameObject.h"
#include "platform/core/object/Transform.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SpriteRenderer.h"

namespace {

using Engine::Vector3;

TEST(RenderWorld, ListsWhatIsDrawnUntilItIsDestroyedAndFindsTheMainCamera) {
  Engine::Runtime runtime;
  Engine::RenderWorld world(runtime);
  auto& off = runtime.CreateObject("off").AddComponent<Engine::Camera>();
  off.SetEnabled(false);
  auto& main = runtime.CreateObject("main").AddComponent<Engine::Camera>();
  auto& sprite = runtime.CreateObject("triangle").AddComponent<Engine::SpriteRenderer>();
  sprite.SetSprite("sprites/triangle.png");
  EXPECT_EQ(world.MainCamera(), &main);
  ASSERT_EQ(world.Renderers().size(), 1u);
  EXPECT_EQ(world.Renderers()[0], &sprite);

  sprite.SetEnabled(false);
  EXPECT_FALSE(sprite.IsVisible());
  runtime.Destroy(sprite.GetGameObject());
  runtime.Destroy(main.GetGameObject());
  runtime.Step(0.02f);
  EXPECT_TRUE(world.Renderers().empty());
  EXPECT_EQ(world.MainCamera(), nullptr);
  EXPECT_THROW(off.SetClipPlanes(1.0f, 0.5f), std::invalid_argument);
}

TEST(LineRenderer, LocalPointsFollowTheObject) {
  Engine::Runtime runtime;
  Engine::GameObject& object = runtime.CreateObject("line");
  auto& line = object.AddComponent<Engine::LineRenderer>();
  line.SetPositions({Vector3::Zero(), Vector3(0.0f, 0.0f, 1.0f)});
  line.SetUseWorldSpace(false);
  object.GetTransform().SetPosition(Vector3(1.0f, 2.0f, 0.0f));
  // A quarter turn about y carries +z onto +x, so the local end point (0, 0, 1) becomes (1, 0, 0),
  // and the position moves it to (2, 2, 0).
  object.GetTransform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
  std::vector<Vector3> world;
  line.WorldPositions(world);
  ASSERT_EQ(world.size(), 2u);
  EXPECT_NEAR(world[1].x, 2.0f, 1e-5f);
  EXPECT_NEAR(world[1].z, 0.0f, 1e-5f);
  line.SetUseWorldSpace(true);
  // The vector still holds the earlier points; finding the raw point at index 1 shows it is
  // refilled, not appended to.
  line.WorldPositions(world);
  EXPECT_EQ(world[1], Vector3(0.0f, 0.0f, 1.0f));
}

}  // namespace
