/*
 * Moves a figure and checks that the camera follows at the distance it had at the start. Time is
 * handed over in whole and half physics steps, to show that following happens on the physics step
 * and not on each frame.
 */
#include "play/look/CameraAttach.h"

#include <gtest/gtest.h>

#include "platform/core/math/Quaternion.h"
#include "platform/core/object/GameObject.h"
#include "platform/host/Host.h"

namespace {

using Engine::Vector3;

TEST(CameraAttach, KeepsItsStartOffsetCatchingUpWithTheFigureAtEachPhysicsStep) {
  Engine::Host host;
  Engine::Runtime& runtime = host.GetRuntime();
  const float step = runtime.Time().FixedDeltaTime();
  Engine::Transform& figure = runtime.CreateObject("figure").GetTransform();
  figure.SetPosition(Vector3(0.0f, 1.6f, 0.0f));
  Engine::Transform& camera = runtime.CreateObject("camera").GetTransform();
  camera.SetPosition(Vector3(0.0f, 3.0f, -6.0f));
  const Engine::Quaternion tilt = Engine::Quaternion::Euler(8.0f, 0.0f, 0.0f);
  camera.SetRotation(tilt);
  auto& attach = camera.GetGameObject().AddComponent<Pelk::Vexlo::CameraAttach>();
  attach.attackTf = figure;

  runtime.Step(step);
  // The offset is figure minus camera: 1.6 - 3.0 = -1.4 in y and 0 - (-6) = 6 in z.
  EXPECT_NEAR((attach.offset - Vector3(0.0f, -1.4f, 6.0f)).Length(), 0.0f, 1e-5f);
  figure.SetPosition(Vector3(2.0f, 3.2f, 0.0f));
  // Half a step owes no physics step: the camera waits.
  runtime.Step(step * 0.5f);
  EXPECT_EQ(camera.Position(), Vector3(0.0f, 3.0f, -6.0f));
  // The two halves add up to one physics step. The camera goes to figure minus offset, 3.2 + 1.4 =
  // 4.6 in y, and keeps its tilt.
  runtime.Step(step * 0.5f);
  EXPECT_NEAR((camera.Position() - Vector3(2.0f, 4.6f, -6.0f)).Length(), 0.0f, 1e-5f);
  EXPECT_EQ(camera.Rotation(), tilt);
}

}  // namespace
