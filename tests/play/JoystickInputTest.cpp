/*
 * Checks how two joysticks and a slide gesture place the figure and aim its single split line. The
 * fixture wires a JoystickInput by hand to the figure, the line and the slide. Tests feed it
 * through Sticks, which pushes pad events and runs one frame, and then read the transforms, the
 * line renderer and the scene's split count.
 */
#include "play/controls/JoystickInput.h"

#include <gtest/gtest.h>

#include "PlayScene.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/math/Quaternion.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/render/LineRenderer.h"

namespace {

using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Pelk::Vexlo::CellBall;
using Pelk::Vexlo::JoystickInput;
using PlayTest::ExpectNear;

constexpr int pad = 1;
const Engine::Color mint{0.2f, 0.9f, 0.65f, 1.0f};

// The scene's scheme: sticks driven here by the pad's two sticks, the aimed line at the figure's
// centre turning 35 degrees at full deflection, the slide's drag radius 300 px.
class JoystickInputTest : public testing::Test {
 protected:
  JoystickInputTest() {
    Engine::GameObject& controls = scene.Runtime().CreateObject("controls");
    auto& leftStick = controls.CreateChild("left stick").AddComponent<Engine::UI::Joystick>();
    leftStick.SetGamepadStick(0);
    auto& rightStick = controls.CreateChild("right stick").AddComponent<Engine::UI::Joystick>();
    rightStick.SetGamepadStick(1);
    slide.size = {300.0f, 300.0f};
    Engine::GameObject& aimed = player.GetGameObject().CreateChild("aimed line");
    aimed.AddComponent<Engine::LineRenderer>().SetEnabled(false);
    input.leftStick = leftStick;
    input.rightStick = rightStick;
    input.player = player;
    input.splitLine = aimed.AddComponent<Pelk::Vexlo::SplitLine>();
    input.slideGesture = slide;
    // Degrees at full deflection: left and right are yaw, top and bottom pitch. A negative pitch
    // tilts the line up, hence the minus on top.
    input.left = -35.0f;
    input.right = 35.0f;
    input.top = -35.0f;
    input.bottom = 35.0f;
    scene.Runtime().Step(1.0f / 60.0f);
  }

  // Sets both sticks on each call, so passing {} centres a stick that an earlier call had moved.
  void Sticks(Vector2 left, Vector2 right) {
    scene.Runtime().GetInput().Push(Engine::InputEvent::PadStick{pad, 0, left});
    scene.Runtime().GetInput().Push(Engine::InputEvent::PadStick{pad, 1, right});
    scene.Runtime().Step(1.0f / 60.0f);
  }
  CellBall& BallAt(Vector3 at) {
    CellBall& ball = PlayTest::SpawnBall(scene.Runtime(), *ballTemplate, at, true, mint);
    // Zero velocity keeps the ball hanging where it was put, and the plane at z -100 is far behind
    // it, so it cannot die by flying past.
    ball.MoveTo({0.0f, 0.0f, -100.0f}, Vector3::Zero());
    return ball;
  }
  Pelk::Vexlo::SplitLine& Line() { return *input.splitLine; }

  // Must stay the first member: the ones below create their objects in its runtime, and members
  // are initialised in declaration order.
  PlayTest::PlayScene scene;
  Pelk::Vexlo::Player& player = PlayTest::MakeFigure(scene.Runtime());
  PelkGame::SlideGesture& slide = scene.Runtime().CreateObject("slide").AddComponent<PelkGame::SlideGesture>();
  JoystickInput& input = scene.Runtime().CreateObject("joysticks").AddComponent<JoystickInput>();
  std::shared_ptr<Engine::ObjectTemplate> ballTemplate = PlayTest::BallTemplate(
      Pelk::Vexlo::CellType::type_right, PlayTest::SplitPartTemplate({}), PlayTest::HitEffectTemplate());
};

TEST_F(JoystickInputTest, TheLeftStickPlacesTheFigureBetweenItsRestAndItsPositionsAndCentredPutsItBack) {
  struct Case {
    Vector2 stick;
    Vector3 place;
  };
  // Rest (0, 1.6); x from -2 to 2, y from 0.5 to 3.2.
  const Case cases[] = {
      {{-0.5f, 0.0f}, {-1.0f, 1.6f, 0.0f}}, {{1.0f, 0.0f}, {2.0f, 1.6f, 0.0f}},   {{0.0f, 0.5f}, {0.0f, 2.4f, 0.0f}},
      {{0.0f, -1.0f}, {0.0f, 0.5f, 0.0f}},  {{0.6f, -0.8f}, {1.2f, 0.72f, 0.0f}}, {{0.0f, 0.0f}, {0.0f, 1.6f, 0.0f}},
  };
  // Up and down scale differently around the rest height: half up gives 1.6 + 0.5 * 1.6 = 2.4,
  // while 0.8 down gives 1.6 - 0.8 * 1.1 = 0.72.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stick " << c.stick.x << ", " << c.stick.y);
    Sticks(c.stick, {});
    ExpectNear(player.GetTransform().Position(), c.place);
  }
}

TEST_F(JoystickInputTest, TheRightStickAimsTheLineAndCutsWhatItPointsAtAndAtRestCastsNothing) {
  Engine::Handle<CellBall> ahead(BallAt({0.0f, 1.6f, 0.8f}));
  Sticks({}, {});
  EXPECT_EQ(Line().GetTransform().Rotation(), Quaternion::Identity());
  EXPECT_FALSE(Line().lineRenderer->IsEnabled());
  EXPECT_EQ(scene.splits, 0) << "the ball straight ahead was never tested for";

  // Full right: 35 degrees of yaw, away from the ball ahead and onto one out to the right.
  const Vector3 aim = Quaternion::Euler(0.0f, 35.0f, 0.0f) * Vector3::Forward();
  // At 0.8 along the aim this ball is about 0.46 to the right, clear of the one straight ahead.
  Engine::Handle<CellBall> aside(BallAt(Vector3(0.0f, 1.6f, 0.0f) + aim * 0.8f));
  Sticks({}, {1.0f, 0.0f});
  ExpectNear(Line().GetTransform().Forward(), aim);
  EXPECT_TRUE(Line().lineRenderer->IsEnabled());
  EXPECT_EQ(scene.splits, 1);
  EXPECT_EQ(aside, nullptr);
  EXPECT_NE(ahead, nullptr);
}

TEST_F(JoystickInputTest, ASlideInProgressOverridesTheRightStick) {
  const Vector2 press{900.0f, 300.0f};
  slide.OnPointerDown({.pointerId = 1, .position = press, .delta = {}, .pressPosition = press});
  // The delta is left at zero, so the slide's value must come from the distance to the press
  // position: 60 of 300 px is 0.2.
  slide.OnDrag({.pointerId = 1, .position = press + Vector2{0.0f, 60.0f}, .delta = {}, .pressPosition = press});
  ASSERT_NEAR(slide.Vertical(), 0.2f, 1e-6f);
  // Taken alone, full right would yaw the line by 35 degrees, so any stick influence would show in
  // the check below.
  Sticks({}, {1.0f, 0.0f});
  // A fifth of the top's -35 degrees: tilted up, no yaw.
  ExpectNear(Line().GetTransform().Forward(), Quaternion::Euler(-7.0f, 0.0f, 0.0f) * Vector3::Forward());
  // Checked against the world's y as well, because the comparison above uses the same sign
  // convention as the code that turns the line.
  EXPECT_GT(Line().GetTransform().Forward().y, 0.0f);
}

}  // namespace
