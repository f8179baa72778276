/*
 * Checks how SlideGesture turns a drag into a two-axis output. A press fixes the origin, the
 * offset from it is divided by the mean of the two size components, and the resulting length is
 * capped at one. Releasing brings the output back to zero. With the fixture's size of 200 by 100
 * the radius is 150.
 */
#include "framework/ui/SlideGesture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/io/Log.h"
#include "platform/ui/UiScene.h"

namespace PelkGame {
namespace {

using Engine::Vector2;

constexpr float tolerance = 1e-5f;
// The centre of the fixture's area: 100 + 200 / 2 and 100 + 100 / 2.
constexpr Vector2 press{200.0f, 150.0f};

void ExpectOutput(const SlideGesture& gesture, Vector2 expected) {
  EXPECT_NEAR(gesture.Horizontal(), expected.x, tolerance);
  EXPECT_NEAR(gesture.Vertical(), expected.y, tolerance);
}

class SlideGestureTest : public testing::Test {
 protected:
  SlideGestureTest() { gesture.size = {200.0f, 100.0f}; }

  void DragTo(Vector2 at) {
    scene.MouseTo(at);
    scene.Frame();
  }

  UiScene scene;
  SlideGesture& gesture = scene.Add<SlideGesture>("slide", {100.0f, 100.0f, 200.0f, 100.0f});
};

TEST_F(SlideGestureTest, GrowsWithTheDragUpToTheMeanOfTheSizeThenKeepsLengthOne) {
  struct Case {
    Vector2 drag;
    Vector2 output;
  };
  // 75 / 150 = 0.5 in the first case. The drag (300, 400) has length 500, beyond 150, so only its
  // direction (0.6, 0.8) is left.
  const Case cases[] = {
      {{75.0f, 0.0f}, {0.5f, 0.0f}},     {{-30.0f, 60.0f}, {-0.2f, 0.4f}},
      {{0.0f, -150.0f}, {0.0f, -1.0f}},  // exactly the radius
      {{300.0f, 400.0f}, {0.6f, 0.8f}},  // far outside the area: the drag still belongs to it
      {{-1500.0f, 0.0f}, {-1.0f, 0.0f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "drag " << c.drag.x << ", " << c.drag.y);
    scene.MouseDown(press);
    ExpectOutput(gesture, {0.0f, 0.0f});
    DragTo(press + c.drag);
    ExpectOutput(gesture, c.output);
    scene.MouseUp(press + c.drag);
    ExpectOutput(gesture, {0.0f, 0.0f});
  }
  EXPECT_EQ(gesture.Direction(), (Vector2{0.0f, 0.0f}));
}

TEST_F(SlideGestureTest, FollowsEachMoveOfTheDragFromItsFirstPixel) {
  scene.MouseDown(press);
  DragTo(press + Vector2{1.5f, 0.0f});
  // 1.5 / 150 = 0.01: a drag has no dead zone at its start.
  ExpectOutput(gesture, {0.01f, 0.0f});
  DragTo(press + Vector2{0.0f, 30.0f});
  // x is back at 0 because the offset is measured from the press, not from the previous move.
  ExpectOutput(gesture, {0.0f, 0.2f});
}

TEST_F(SlideGestureTest, AnotherPressMeasuresTheNextDragFromItsOwnPosition) {
  Engine::Input& input = scene.In();
  // The first move of a touch id serves as its press; the next one is the drag.
  input.Push(Engine::InputEvent::TouchMove{1, press});
  scene.Frame();
  input.Push(Engine::InputEvent::TouchMove{1, press + Vector2{75.0f, 0.0f}});
  scene.Frame();
  ExpectOutput(gesture, {0.5f, 0.0f});

  const Vector2 secondPress{120.0f, 120.0f};
  input.Push(Engine::InputEvent::TouchMove{2, secondPress});
  scene.Frame();
  ExpectOutput(gesture, {0.5f, 0.0f});  // a press alone changes nothing
  input.Push(Engine::InputEvent::TouchMove{2, secondPress + Vector2{0.0f, 15.0f}});
  scene.Frame();
  // 15 / 150 = 0.1 from the second press. Measured from the first press it would be about (-0.53,
  // -0.1).
  ExpectOutput(gesture, {0.0f, 0.1f});
}

TEST_F(SlideGestureTest, PressingOutsideTheAreaLeavesItAlone) {
  // The press decides: moving into the area with the button already down starts no gesture.
  scene.MouseDown({50.0f, 50.0f});
  DragTo({200.0f, 150.0f});
  ExpectOutput(gesture, {0.0f, 0.0f});
}

TEST_F(SlideGestureTest, ASizeWithoutAPositiveMeanGivesNoInputAndLogsOneLinePerPress) {
  // The means are 0, -150, 0 and NaN. NaN compares false with any number, so a check written as
  // mean <= 0 would let it pass.
  const Vector2 sizes[] = {
      {0.0f, 0.0f},
      {-200.0f, -100.0f},
      {100.0f, -100.0f},
      {std::numeric_limits<float>::quiet_NaN(), 100.0f},
  };
  for (Vector2 size : sizes) {
    SCOPED_TRACE(testing::Message() << "size " << size.x << ", " << size.y);
    gesture.size = size;
    Engine::LogCapture log;
    scene.MouseDown(press);
    // A move without distance: over a zero mean its offset would be 0 / 0.
    DragTo(press);
    DragTo(press + Vector2{75.0f, 0.0f});
    ExpectOutput(gesture, {0.0f, 0.0f});
    DragTo(press + Vector2{0.0f, 40.0f});
    ExpectOutput(gesture, {0.0f, 0.0f});
    // The capture is new for each size, so this one line covers the press and the three moves
    // after it.
    EXPECT_EQ(log.Lines().size(), 1u);
    scene.MouseUp(press);
  }
}

}  // namespace
}  // namespace PelkGame
