#include "platform/sdl/InputFeed.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/core/input/Input.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/UiScene.h"

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::Vector2;
using Engine::Sdl::InputFeed;

SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  return event;
}

SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  event.button.which = which;
  return event;
}

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
  SDL_Event event{};
  event.type = type;
  event.tfinger.fingerId = finger;
  event.tfinger.x = x;
  event.tfinger.y = y;
  return event;
}

class InputFeedTest : public ::testing::Test {
 protected:
  InputFeedTest() { feed.SetScreen(640, 360, 1280, 720); }  // a high-DPI window, 2 pixels a point

  Input input;
  InputFeed feed{input};
};

TEST_F(InputFeedTest, KeysAreDownUpAndHeldAndUnknownKeysIgnored) {
  feed.Handle(Key(SDL_KEYDOWN, SDLK_a));
  feed.Handle(Key(SDL_KEYDOWN, SDLK_7));
  feed.Handle(Key(SDL_KEYDOWN, SDLK_F5));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
  EXPECT_TRUE(input.GetKey(KeyCode::Alpha7));
  input.EndFrame();
  feed.Handle(Key(SDL_KEYDOWN, SDLK_a));  // key repeat
  EXPECT_FALSE(input.GetKeyDown(KeyCode::A));
  EXPECT_TRUE(input.GetKey(KeyCode::A));
  feed.Handle(Key(SDL_KEYUP, SDLK_a));
  EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
  EXPECT_FALSE(input.GetKey(KeyCode::A));
  EXPECT_TRUE(input.GetKey(KeyCode::Alpha7));
}

TEST_F(InputFeedTest, TypedTextCollectsUntilTheFrameEnds) {
  for (const char* text : {"V", "é", "x"}) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    feed.Handle(event);
  }
  EXPECT_EQ(input.TypedText(), "Véx");
  input.EndFrame();
  EXPECT_EQ(input.TypedText(), "");
}

TEST_F(InputFeedTest, MousePositionsAreInPixelsFromTheBottomLeft) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 50;
  feed.Handle(motion);
  EXPECT_EQ(input.PointerPosition(), Vector2(200, 620));

  feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 360));
  EXPECT_EQ(input.PointerPosition(), Vector2(0, 0));
  EXPECT_TRUE(input.GetPointerButtonDown(1));
  feed.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 360));
  EXPECT_TRUE(input.GetPointerButtonUp(1));
  EXPECT_FALSE(input.GetPointerButton(1));
}

TEST_F(InputFeedTest, MouseCopiesOfTouchesAreIgnored) {
  feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
  EXPECT_FALSE(input.GetPointerButton(0));
  EXPECT_EQ(input.PointerPosition(), Vector2());
}

TEST_F(InputFeedTest, FingersAreTouchesNumberedFromZeroAndNeverThePointer) {
  feed.Handle(Finger(SDL_FINGERDOWN, 7000, 0.25f, 0.5f));
  feed.Handle(Finger(SDL_FINGERDOWN, 9000, 0.75f, 0.0f));
  ASSERT_EQ(input.Touches().size(), 2u);
  EXPECT_EQ(input.Touches()[0].id, 0);
  EXPECT_EQ(input.Touches()[1].id, 1);
  EXPECT_EQ(input.Touches()[1].position, Vector2(960, 720));
  EXPECT_TRUE(input.Touches()[1].began);
  EXPECT_FALSE(input.GetPointerButton(0));  // a tap must not also be a mouse press

  input.EndFrame();
  feed.Handle(Finger(SDL_FINGERMOTION, 9000, 0.5f, 0.5f));
  feed.Handle(Finger(SDL_FINGERUP, 7000, 0.0f, 1.0f));
  ASSERT_EQ(input.Touches().size(), 2u);
  EXPECT_TRUE(input.Touches()[0].ended);
  EXPECT_EQ(input.Touches()[1].position, Vector2(640, 360));
  EXPECT_FALSE(input.Touches()[1].began);

  // The freed number goes to the next finger down.
  input.EndFrame();
  feed.Handle(Finger(SDL_FINGERDOWN, 11000, 1.0f, 1.0f));
  ASSERT_EQ(input.Touches().size(), 2u);
  EXPECT_EQ(input.Touches()[1].id, 0);
  EXPECT_EQ(input.Touches()[1].position, Vector2(1280, 0));
  feed.Handle(Finger(SDL_FINGERUP, 123, 0.0f, 0.0f));  // a finger never seen down is ignored
  EXPECT_EQ(input.Touches().size(), 2u);
}

class VirtualGamepadTest : public InputFeedTest {
 protected:
  void Pump() { Pump(feed); }
  static void Pump(InputFeed& into) {
    // Axis and device changes of a virtual joystick reach the queue at the next update.
    for (int round = 0; round < 3; ++round) {
      SDL_PumpEvents();
      SDL_Event event;
      while (SDL_PollEvent(&event)) into.Handle(event);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  int Attach() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Vexlo test pad";
    return SDL_JoystickAttachVirtualEx(&desc);
  }
};

TEST_F(VirtualGamepadTest, PluggedPadMovesSticksAndButtonsAndUnpluggingCentresThem) {
  const int device = Attach();
  ASSERT_GE(device, 0) << SDL_GetError();
  Pump();
  ASSERT_EQ(feed.OpenControllerCount(), 1u);

  SDL_Joystick* joystick = SDL_JoystickOpen(device);
  ASSERT_NE(joystick, nullptr) << SDL_GetError();
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, -16384);
  SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_RIGHTX, -32768);
  SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_A, 1);
  Pump();
  EXPECT_NEAR(input.GamepadStick(0).x, 1.0f, 1e-4);
  EXPECT_NEAR(input.GamepadStick(0).y, 0.5f, 1e-3);  // pushed up
  EXPECT_NEAR(input.GamepadStick(1).x, -1.0f, 1e-4);
  EXPECT_TRUE(input.GetGamepadButton(SDL_CONTROLLER_BUTTON_A));

  SDL_JoystickClose(joystick);
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  Pump();
  EXPECT_EQ(feed.OpenControllerCount(), 0u);
  EXPECT_EQ(input.GamepadStick(0), Vector2());
  EXPECT_EQ(input.GamepadStick(1), Vector2());
  EXPECT_FALSE(input.GetGamepadButton(SDL_CONTROLLER_BUTTON_A));
}

TEST_F(VirtualGamepadTest, APadsStickMovesTheOnScreenJoystick) {
  UiScene scene;
  auto& stick = scene.Add<Engine::UI::Joystick>("stick", {0, 0, 400, 400});
  auto& base = scene.Add<Engine::UI::Image>(stick.GetGameObject(), "base", {100, 100, 200, 200});
  stick.SetBase(&base.GetRectTransform());
  stick.SetGamepadStick(0);
  InputFeed game(scene.In());
  const int device = Attach();
  ASSERT_GE(device, 0) << SDL_GetError();
  Pump(game);
  SDL_Joystick* pad = SDL_JoystickOpen(device);
  ASSERT_NE(pad, nullptr) << SDL_GetError();

  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Pump(game);
  scene.Frame();
  EXPECT_NEAR(stick.Horizontal(), 1.0f, 1e-3f);
  EXPECT_NEAR(stick.Vertical(), 0.0f, 1e-3f);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, 0);
  SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, -32768);
  Pump(game);
  scene.Frame();
  EXPECT_NEAR(stick.Horizontal(), 0.0f, 1e-3f);
  EXPECT_NEAR(stick.Vertical(), 1.0f, 1e-3f);  // pushed up

  SDL_JoystickClose(pad);
  ASSERT_EQ(SDL_JoystickDetachVirtual(device), 0) << SDL_GetError();
  Pump(game);
  scene.Frame();
  EXPECT_EQ(stick.Deflection(), Vector2());
}

}  // namespace
