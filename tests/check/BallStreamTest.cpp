#include "check/BallStream.h"

#include <gtest/gtest.h>

#include "platform/core/object/GameObject.h"
#include "platform/core/object/Transform.h"
#include "platform/core/runtime/Runtime.h"

namespace {

using Engine::Vector3;

TEST(BallStream, BallsFlyAtTheCameraAndOneThatPassesStartsAgainBehindTheFarEndKeepingItsPlace) {
  Engine::Runtime runtime;
  // 12 units a second from 90 down to -2: a stream 92 long.
  auto& stream = runtime.CreateObject("balls").AddComponent<Engine::BallStream>(12.0f, -2.0f, 90.0f);
  Engine::GameObject& far = runtime.CreateObject("far");
  far.GetTransform().SetPosition(Vector3(1.0f, 2.0f, 50.0f));
  Engine::GameObject& near = runtime.CreateObject("near");
  near.GetTransform().SetPosition(Vector3(-1.0f, 0.5f, 1.0f));
  Engine::GameObject& gone = runtime.CreateObject("gone");
  stream.Add(far.GetTransform());
  stream.Add(near.GetTransform());
  stream.Add(gone.GetTransform());
  runtime.Destroy(gone);
  runtime.Step(0.25f);  // 3 units
  runtime.Step(0.25f);
  EXPECT_EQ(far.GetTransform().Position(), Vector3(1.0f, 2.0f, 44.0f));
  // 1 - 6 = -5 passes the near end by 3, so it starts again 3 short of the far end.
  EXPECT_EQ(near.GetTransform().Position(), Vector3(-1.0f, 0.5f, 87.0f));
}

}  // namespace
