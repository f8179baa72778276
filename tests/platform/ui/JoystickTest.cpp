/*
 * Checks how a joystick widget turns pointers, keys and a gamepad stick into one deflection. The
 * fixture nests a knob in a base in a touch area, and the tests push input, run frames and compare
 * the deflection, and often the knob's position, with expected values. With a base radius of 100
 * pixels, an offset in pixels divided by 100 is the deflection. A pointer that holds the stick
 * outranks the other sources, even while it rests at the centre.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "UiScene.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Joystick.h"

namespace {

using Engine::KeyCode;
using Engine::Vector2;
using Engine::UI::Image;
using Engine::UI::Joystick;
using Engine::UI::RectTransform;

// A 400 x 400 touch area; the base is 200 x 200 centred at (200, 200), so its radius is 100.
struct Stick : ::testing::Test {
  UiScene scene;
  Joystick& stick = scene.Add<Joystick>("stick", {0, 0, 400, 400});
  Image& base = scene.Add<Image>(stick.GetGameObject(), "base", {100, 100, 200, 200});
  Image& knob = scene.Add<Image>(base.GetGameObject(), "knob", {0, 0, 60, 60});

  Stick() {
    RectTransform& knobRect = knob.GetRectTransform();
    // Anchoring the knob by its middle to the middle of the base makes its anchored position the
    // offset from rest, so tests can compare it directly with 100 times the deflection.
    knobRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    knobRect.SetPivot({0.5f, 0.5f});
    knobRect.SetAnchoredPosition({0, 0});
    knob.SetRaycastTarget(false);
    stick.SetBase(&base.GetRectTransform());
    stick.SetKnob(&knobRect);
    scene.Frame();
  }
  void DragTo(Vector2 at) {
    scene.MouseTo(at);
    scene.Frame();
  }
  // The pushed value stays in force until another replaces it, which the gamepad test relies on
  // after the mouse is released.
  void PadStick(Vector2 deflection) {
    scene.In().Push(Engine::InputEvent::PadStick{0, 0, deflection});
    scene.Frame();
  }
  void ExpectDeflection(Vector2 expected) {
    EXPECT_NEAR(stick.Horizontal(), expected.x, 1e-5f);
    EXPECT_NEAR(stick.Vertical(), expected.y, 1e-5f);
  }
};

TEST_F(Stick, ReadsZeroAtRestAndWhenPressedAtTheCentre) {
  ExpectDeflection({0, 0});
  scene.MouseDown({200, 200});
  // Being held and being deflected are separate: a press on the exact centre takes the stick but
  // reads zero.
  ExpectDeflection({0, 0});
  EXPECT_TRUE(stick.IsHeld());
}

TEST_F(Stick, DeflectionInBaseRadiiClampedToTheUnitCircle) {
  scene.MouseDown({200, 200});
  struct Case {
    Vector2 pointer;
    Vector2 deflection;
  };
  const float diagonal = std::sqrt(0.5f);
  // One press lasts through all the cases, and each result depends only on the pointer's offset
  // from the centre, not on the case before. An offset longer than one radius is scaled back to
  // length 1, keeping its direction: (300, 300) gives (1, 1), of length 1.414, and so 0.707 on
  // each axis. (130, 270) has a length of 0.99 and stays untouched.
  const Case cases[] = {
      {{250, 200}, {0.5f, 0.0f}},          // inside
      {{300, 200}, {1.0f, 0.0f}},          // at the edge
      {{200, 100}, {0.0f, -1.0f}},         // the lower edge
      {{500, 200}, {1.0f, 0.0f}},          // beyond the radius, off the area too
      {{300, 300}, {diagonal, diagonal}},  // the corner of the base lies outside the circle
      {{130, 270}, {-0.7f, 0.7f}},         // length just under 1: kept as it is
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pointer.x << ", " << c.pointer.y);
    DragTo(c.pointer);
    ExpectDeflection(c.deflection);
  }
}

TEST_F(Stick, ReleaseReturnsToZeroAndCentresTheKnob) {
  scene.MouseDown({200, 200});
  DragTo({300, 200});
  EXPECT_EQ(knob.GetRectTransform().AnchoredPosition(), (Vector2{100, 0}));
  scene.MouseUp({300, 200});
  ExpectDeflection({0, 0});
  EXPECT_FALSE(stick.IsHeld());
  // The reading drops to zero on release; the knob is checked after another frame.
  scene.Frame();
  EXPECT_EQ(knob.GetRectTransform().AnchoredPosition(), (Vector2{0, 0}));
}

TEST_F(Stick, InsideTheDeadZoneReadsZeroAndOutsideItTheFullValue) {
  stick.SetDeadZone(0.2f);
  scene.MouseDown({200, 200});
  // 15 pixels are 0.15 of the radius, inside the dead zone of 0.2. Beyond it the value is not
  // stretched to start from zero: 30 pixels read as 0.3, not as (0.3 - 0.2) / 0.8.
  DragTo({215, 200});
  ExpectDeflection({0, 0});
  DragTo({200, 220});  // exactly on the dead zone's edge: still inside
  ExpectDeflection({0, 0});
  DragTo({230, 200});
  ExpectDeflection({0.3f, 0});
}

TEST_F(Stick, OnlyThePointerThatTookItMovesIt) {
  // A move of an unknown finger counts as its landing, so finger 1 takes the stick at the centre.
  // Finger 2 lands and moves within the same area without effect, and lifting it does not release
  // the stick.
  scene.In().Push(Engine::InputEvent::TouchMove{1, {200, 200}});
  scene.Frame();
  scene.In().Push(Engine::InputEvent::TouchMove{2, {250, 250}});
  scene.Frame();
  scene.In().Push(Engine::InputEvent::TouchMove{2, {150, 150}});
  scene.Frame();
  ExpectDeflection({0, 0});
  scene.In().Push(Engine::InputEvent::TouchMove{1, {250, 200}});
  scene.Frame();
  ExpectDeflection({0.5f, 0});
  scene.In().Push(Engine::InputEvent::TouchEnd{2});
  scene.Frame();
  EXPECT_TRUE(stick.IsHeld());
}

TEST_F(Stick, FloatingBaseAppearsWhereThePointerLandsAndHidesOnRelease) {
  stick.SetMode(Joystick::Mode::Floating);
  EXPECT_FALSE(base.GetGameObject().IsActiveSelf());
  scene.MouseDown({60, 320});
  EXPECT_TRUE(base.GetGameObject().IsActiveSelf());
  ExpectDeflection({0, 0});
  DragTo({110, 320});
  ExpectDeflection({0.5f, 0});
  // The base stays centred where the pointer landed instead of trailing the drag. It is not pushed
  // back into the touch area either: centred on x = 60 with a radius of 100, it reaches to -40.
  const Engine::UI::Rect bounds = base.GetRectTransform().ScreenBounds();
  EXPECT_FLOAT_EQ(bounds.Center().x, 60.0f);
  EXPECT_FLOAT_EQ(bounds.Center().y, 320.0f);
  scene.MouseUp({110, 320});
  EXPECT_FALSE(base.GetGameObject().IsActiveSelf());
  ExpectDeflection({0, 0});
}

TEST_F(Stick, AGamepadStickDrivesItWhileNoPointerDoes) {
  stick.SetGamepadStick(0);
  stick.SetDeadZone(0.2f);
  const float diagonal = std::sqrt(0.5f);
  PadStick({1, 1});
  ExpectDeflection({diagonal, diagonal});
  EXPECT_NEAR(knob.GetRectTransform().AnchoredPosition().x, 100 * diagonal, 1e-3f);
  // The dead zone applies to the pad as well: this deflection has a length of about 0.14, under
  // 0.2.
  PadStick({0.1f, -0.1f});
  ExpectDeflection({0, 0});
  PadStick({0, -0.5f});
  scene.MouseDown({200, 200});
  ExpectDeflection({0, 0});  // the thumb wins
  scene.MouseUp({200, 200});
  ExpectDeflection({0, -0.5f});
}

TEST_F(Stick, KeysDeflectItAndTheLongerOfKeysAndPadStickCounts) {
  // The keys are given in the order left, right, up, down.
  stick.SetKeys(KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S);
  stick.SetGamepadStick(0);
  const float diagonal = std::sqrt(0.5f);
  struct Case {
    const char* what;
    std::vector<KeyCode> held;
    Vector2 pad;
    Vector2 deflection;
  };
  // Held keys add up to a vector, and the longer of that and the pad's is used. A single key has
  // length 1, so it beats a pad at 0.5 but loses to a pad at (1, 1), whose length is 1.414 before
  // clamping.
  const Case cases[] = {
      {"right alone", {KeyCode::D}, {}, {1, 0}},
      {"up and left, clamped to the circle", {KeyCode::W, KeyCode::A}, {}, {-diagonal, diagonal}},
      {"opposite keys cancel", {KeyCode::A, KeyCode::D}, {}, {0, 0}},
      {"cancelled keys leave the pad", {KeyCode::A, KeyCode::D}, {0, 0.5f}, {0, 0.5f}},
      {"a key beats a half-pushed pad", {KeyCode::S}, {0.5f, 0}, {0, -1}},
      {"a pad pushed past the rim beats a key", {KeyCode::S}, {1, 1}, {diagonal, diagonal}},
      {"all released: back to the centre", {}, {}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All four keys are sent for each case, held or not, so none stays down from the case before.
    // The frame that PadStick runs delivers them together with the pad.
    for (const KeyCode key : {KeyCode::A, KeyCode::D, KeyCode::W, KeyCode::S}) {
      const bool held = std::find(c.held.begin(), c.held.end(), key) != c.held.end();
      scene.In().Push(Engine::InputEvent::Key{key, held});
    }
    PadStick(c.pad);
    ExpectDeflection(c.deflection);
    const Vector2 knobAt = knob.GetRectTransform().AnchoredPosition();
    EXPECT_NEAR(knobAt.x, 100 * c.deflection.x, 1e-3f);
    EXPECT_NEAR(knobAt.y, 100 * c.deflection.y, 1e-3f);
  }
}

TEST_F(Stick, APointerThatHoldsItWinsOverTheKeysUntilItLetsGo) {
  stick.SetKeys(KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::UpArrow, KeyCode::DownArrow);
  scene.MouseDown({200, 200});
  DragTo({250, 200});
  scene.In().Push(Engine::InputEvent::Key{KeyCode::UpArrow, true});
  scene.Frame();
  ExpectDeflection({0.5f, 0});
  scene.MouseUp({250, 200});
  // No new key event is needed, as the key went down during the drag and is still held.
  ExpectDeflection({0, 1});  // the key still held takes over
  scene.In().Push(Engine::InputEvent::Key{KeyCode::UpArrow, false});
  scene.Frame();
  ExpectDeflection({0, 0});
  EXPECT_EQ(knob.GetRectTransform().AnchoredPosition(), (Vector2{0, 0}));
}

}  // namespace
