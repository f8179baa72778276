#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "platform/core/object/GameObject.h"
#include "platform/core/object/Transform.h"
#include "platform/core/runtime/Runtime.h"

namespace {

using Engine::Camera;
using Engine::Vector2;
using Engine::Vector3;

// A camera turned off every axis, so a mix-up of rows or signs shows.
class CameraProjection : public testing::Test {
 protected:
  void SetUp() override {
    camera.GetTransform().SetPosition(eye);
    camera.GetTransform().SetEulerAngles(Vector3(8.0f, 30.0f, 5.0f));
    camera.SetFieldOfView(60.0f);
  }

  // The world point seen along the view at depth, offset by the given fractions of the half view
  // (1 is the edge of the field of view).
  Vector3 Seen(float depth, float across, float up) const {
    const Engine::Transform& view = camera.GetTransform();
    const float halfHeight = std::tan(30.0f * std::numbers::pi_v<float> / 180.0f) * depth;
    const float halfWidth = halfHeight * screen.x / screen.y;
    return eye + view.Forward() * depth + view.Right() * (across * halfWidth) + view.Up() * (up * halfHeight);
  }

  static void ExpectAt(Camera::ScreenPoint point, Vector2 expected) {
    EXPECT_NEAR(point.position.x, expected.x, 0.01f);
    EXPECT_NEAR(point.position.y, expected.y, 0.01f);
  }

  const Vector3 eye{2.0f, 1.5f, -6.0f};
  const Vector2 screen{1280.0f, 720.0f};
  Engine::Runtime runtime;
  Camera& camera = runtime.CreateObject("camera").AddComponent<Camera>();
};

TEST_F(CameraProjection, TheCentreOfViewAndTheEdgesOfTheFieldOfViewLandOnTheScreensCentreAndEdges) {
  struct Case {
    const char* name;
    float depth, across, up;
    Vector2 expected;
  };
  const Case cases[] = {
      {"centre of view", 5.0f, 0.0f, 0.0f, {640.0f, 360.0f}},
      {"centre, far", 400.0f, 0.0f, 0.0f, {640.0f, 360.0f}},
      {"top edge", 7.0f, 0.0f, 1.0f, {640.0f, 720.0f}},
      {"bottom edge", 7.0f, 0.0f, -1.0f, {640.0f, 0.0f}},
      {"right edge", 3.0f, 1.0f, 0.0f, {1280.0f, 360.0f}},
      {"left edge", 3.0f, -1.0f, 0.0f, {0.0f, 360.0f}},
      {"a quarter up and right", 10.0f, 0.5f, 0.5f, {960.0f, 540.0f}},
      {"top right corner", 2.0f, 1.0f, 1.0f, {1280.0f, 720.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Camera::ScreenPoint point = camera.WorldToScreenPoint(Seen(c.depth, c.across, c.up), screen);
    EXPECT_TRUE(point.inFront);
    EXPECT_NEAR(point.depth, c.depth, 1e-3f * c.depth);
    ExpectAt(point, c.expected);
  }
}

TEST_F(CameraProjection, APointBehindOrLevelWithTheEyeIsNotInFront) {
  const Camera::ScreenPoint behind = camera.WorldToScreenPoint(Seen(-4.0f, 0.0f, 0.0f), screen);
  EXPECT_FALSE(behind.inFront);
  EXPECT_NEAR(behind.depth, -4.0f, 1e-4f);
  // Off the axis behind (Seen's offsets turn over with the depth's sign, so this is the point
  // mirrored through the eye), it lands where its mirror image in front does.
  const Camera::ScreenPoint offAxis = camera.WorldToScreenPoint(Seen(-4.0f, 0.5f, 0.25f), screen);
  ExpectAt(offAxis, {960.0f, 450.0f});
  // Beside the eye, in its plane: no depth at all.
  const Vector3 beside = eye + camera.GetTransform().Right() * 3.0f;
  const Camera::ScreenPoint level = camera.WorldToScreenPoint(beside, screen);
  EXPECT_FALSE(level.inFront);
  EXPECT_NEAR(level.depth, 0.0f, 1e-5f);
  // A screen of no height (a minimised window) shows nothing, and divides by nothing.
  for (const Vector2 empty : {Vector2(1280.0f, 0.0f), Vector2(0.0f, 0.0f)}) {
    const Camera::ScreenPoint none = camera.WorldToScreenPoint(Seen(6.0f, 0.0f, 0.0f), empty);
    EXPECT_FALSE(none.inFront);
    EXPECT_TRUE(std::isfinite(none.position.x) && std::isfinite(none.position.y));
  }
}

TEST_F(CameraProjection, TheScreensUnitsAreTheCallersAndTheAspectFollowsItsShape) {
  // Half the size in each direction: the same point lands at half the coordinates.
  const Vector3 point = Seen(6.0f, 0.5f, -0.5f);
  ExpectAt(camera.WorldToScreenPoint(point, screen * 0.5f), {480.0f, 90.0f});
  // A square screen sees less across: a point at the wide screen's right edge falls outside.
  const Camera::ScreenPoint square = camera.WorldToScreenPoint(Seen(6.0f, 1.0f, 0.0f), {720.0f, 720.0f});
  EXPECT_GT(square.position.x, 720.0f);
  EXPECT_NEAR(square.position.y, 360.0f, 0.01f);
}

}  // namespace
