/*
 * Hands SDL events to the input feed and checks what a game then reads from Input. The feed turns
 * each event into a pushed input change, which becomes visible when the next frame begins, so
 * tests alternate between handling events and NextFrame. Keyboard, mouse and touch tests mostly
 * build events by hand, while the gamepad tests use virtual controllers whose events come through
 * SDL's queue. The last test pushes the equivalent input events from code into a second Input and
 * compares the two frame by frame.
 */
#include "VirtualPad.h"
#include "platform/sdl/InputFeed.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/input/Input.h"
#include "platform/ui/UiScene.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Joystick.h"

namespace {

using Engine::GamepadButton;
using Engine::Input;
using Engine::InputEvent;
using Engine::KeyCode;
using Engine::Vector2;
using Engine::Sdl::InputFeed;

// The rest of the event is zero, so it carries no modifiers and is not marked as a repeat.
SDL_Event Key(Uint32 type, SDL_Keycode key) {
  SDL_Event event{};
  event.type = type;
  event.key.keysym.sym = key;
  return event;
}

// Positions are in window points from the top left, as SDL reports them. The which argument names
// the mouse; SDL_TOUCH_MOUSEID there marks a press that SDL made up from a touch.
SDL_Event MouseButton(Uint32 type, Uint8 button, int x, int y, Uint32 which = 0) {
  SDL_Event event{};
  event.type = type;
  event.button.button = button;
  event.button.x = x;
  event.button.y = y;
  event.button.which = which;
  return event;
}

// Finger positions are fractions of the window from 0 to 1, with y going down.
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

  // Ends the frame and begins the next, which applies what the feed pushed.
  void NextFrame() {
    // The order matters: EndFrame closes the old frame, so its key edges and typed text are gone
    // before BeginFrame applies the new changes.
    input.EndFrame();
    input.BeginFrame(++frame);
  }

  Input input;
  // Holds on to input, which is therefore declared before it and destroyed after it.
  InputFeed feed{input};
  // Raised before use, so the first frame begun is number 1.
  std::uint64_t frame = 0;
};

TEST_F(InputFeedTest, KeysAreDownUpAndHeldAndUnknownKeysIgnored) {
  feed.Handle(Key(SDL_KEYDOWN, SDLK_a));
  feed.Handle(Key(SDL_KEYDOWN, SDLK_7));
  feed.Handle(Key(SDL_KEYDOWN, SDLK_F5));
  NextFrame();
  EXPECT_TRUE(input.GetKeyDown(KeyCode::A));
  EXPECT_TRUE(input.GetKey(KeyCode::Alpha7));
  // A second key-down without a release must not look like a new press: GetKeyDown stays false
  // while GetKey stays true.
  feed.Handle(Key(SDL_KEYDOWN, SDLK_a));  // key repeat
  NextFrame();
  EXPECT_FALSE(input.GetKeyDown(KeyCode::A));
  EXPECT_TRUE(input.GetKey(KeyCode::A));
  feed.Handle(Key(SDL_KEYUP, SDLK_a));
  NextFrame();
  EXPECT_TRUE(input.GetKeyUp(KeyCode::A));
  EXPECT_FALSE(input.GetKey(KeyCode::A));
  // The 7 was never released, so letting go of A must leave it held.
  EXPECT_TRUE(input.GetKey(KeyCode::Alpha7));
}

TEST_F(InputFeedTest, ListKeysAreTheirOwn) {
  const std::pair<SDL_Keycode, KeyCode> keys[] = {{SDLK_HOME, KeyCode::Home},
                                                  {SDLK_END, KeyCode::End},
                                                  {SDLK_PAGEUP, KeyCode::PageUp},
                                                  {SDLK_PAGEDOWN, KeyCode::PageDown}};
  for (const auto& [sdl, key] : keys) {
    SCOPED_TRACE(static_cast<int>(key));
    feed.Handle(Key(SDL_KEYDOWN, sdl));
    // Press and release fall in separate frames, so each edge is checked by itself.
    NextFrame();
    EXPECT_TRUE(input.GetKeyDown(key));
    feed.Handle(Key(SDL_KEYUP, sdl));
    NextFrame();
    EXPECT_TRUE(input.GetKeyUp(key));
  }
}

TEST_F(InputFeedTest, TypedTextCollectsUntilTheFrameEnds) {
  for (const char* text : {"V", "é", "x"}) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    // Copies into the event's fixed buffer, always leaving a terminating zero. The "é" takes more
    // than one byte, so it also checks that longer characters are joined whole.
    SDL_strlcpy(event.text.text, text, sizeof event.text.text);
    feed.Handle(event);
  }
  NextFrame();
  EXPECT_EQ(input.TypedText(), "Véx");
  NextFrame();
  // Typed text lasts for one frame; if it stayed, the game would read the same letters twice.
  EXPECT_EQ(input.TypedText(), "");
}

TEST_F(InputFeedTest, DroppedFilesReachTheInputAndSdlsStringsAreFreed) {
  // SDL hands each drop's string to whoever polls it; the leak check sees any left unfreed.
  const auto drop = [](Uint32 type, const char* file) {
    SDL_Event event{};
    event.type = type;
    // Copied with SDL's allocator because the receiver has to release it with SDL_free. The begin
    // and complete events carry no string.
    event.drop.file = file ? SDL_strdup(file) : nullptr;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  };
  // Sends a whole drop as SDL would, with two real files among a dragged text and an empty name.
  // Only the two files may reach the input, in the order they were dropped.
  drop(SDL_DROPBEGIN, nullptr);
  drop(SDL_DROPFILE, "/home/player/Music/Song ä.ogg");
  drop(SDL_DROPTEXT, "some dragged text");
  drop(SDL_DROPFILE, "");
  drop(SDL_DROPFILE, "/tmp/b.wav");
  drop(SDL_DROPCOMPLETE, nullptr);
  SDL_Event event;
  while (SDL_PollEvent(&event)) feed.Handle(event);
  NextFrame();
  ASSERT_EQ(input.DroppedFiles().size(), 2u);
  EXPECT_EQ(input.DroppedFiles()[0].path, "/home/player/Music/Song ä.ogg");
  EXPECT_EQ(input.DroppedFiles()[1].path, "/tmp/b.wav");
  // The drop carries the number of the frame in which the game first sees it.
  EXPECT_EQ(input.DroppedFiles()[1].frame, frame);
  NextFrame();
  EXPECT_TRUE(input.DroppedFiles().empty());
}

TEST_F(InputFeedTest, MousePositionsAreInPixelsFromTheBottomLeft) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 100;
  motion.motion.y = 50;
  feed.Handle(motion);
  NextFrame();
  // Two pixels a point and y turned upwards: x is 100 * 2 = 200 and y is 720 - 50 * 2 = 620.
  EXPECT_EQ(input.PointerPosition(), Vector2(200, 620));

  // A button event moves the pointer as well: the point (0, 360) is the bottom left corner, so it
  // becomes (0, 0). SDL's right button is pointer button 1 here.
  feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 0, 360));
  NextFrame();
  EXPECT_EQ(input.PointerPosition(), Vector2(0, 0));
  EXPECT_TRUE(input.GetPointerButtonDown(1));
  feed.Handle(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 360));
  NextFrame();
  EXPECT_TRUE(input.GetPointerButtonUp(1));
  EXPECT_FALSE(input.GetPointerButton(1));
}

TEST_F(InputFeedTest, MouseCopiesOfTouchesAreIgnored) {
  feed.Handle(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10, SDL_TOUCH_MOUSEID));
  NextFrame();
  EXPECT_FALSE(input.GetPointerButton(0));
  // The copy must not move the pointer either, so the position is still the initial one.
  EXPECT_EQ(input.PointerPosition(), Vector2());
}

TEST_F(InputFeedTest, WheelRollsAreNotchesAwayFromThePlayerWhicheverWayTheSystemFlipsThem) {
  SDL_Event roll{};
  roll.type = SDL_MOUSEWHEEL;
  roll.wheel.preciseY = 1.5f;
  feed.Handle(roll);
  roll.wheel.preciseY = 2.0f;
  roll.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  feed.Handle(roll);
  NextFrame();
  // Rolls within a frame add up, and a flipped one changes sign first: 1.5 - 2.0 = -0.5.
  EXPECT_FLOAT_EQ(input.PointerWheel(), -0.5f);
}

TEST_F(InputFeedTest, FingersAreTouchesNumberedFromZeroAndNeverThePointer) {
  feed.Handle(Finger(SDL_FINGERDOWN, 7000, 0.25f, 0.5f));
  feed.Handle(Finger(SDL_FINGERDOWN, 9000, 0.75f, 0.0f));
  NextFrame();
  ASSERT_EQ(input.Touches().size(), 2u);
  EXPECT_EQ(input.Touches()[0].id, 0);
  EXPECT_EQ(input.Touches()[1].id, 1);
  // The fraction 0.75 of 1280 pixels is 960, and y = 0 is the top edge, which is 720 counted from
  // the bottom.
  EXPECT_EQ(input.Touches()[1].position, Vector2(960, 720));
  EXPECT_TRUE(input.Touches()[1].began);
  EXPECT_FALSE(input.GetPointerButton(0));  // a tap must not also be a mouse press

  feed.Handle(Finger(SDL_FINGERMOTION, 9000, 0.5f, 0.5f));
  feed.Handle(Finger(SDL_FINGERUP, 7000, 0.0f, 1.0f));
  NextFrame();
  // A finger that was lifted stays in the list for that frame, marked as ended, so a game can
  // react to the release. It is gone in the next one.
  ASSERT_EQ(input.Touches().size(), 2u);
  EXPECT_TRUE(input.Touches()[0].ended);
  EXPECT_EQ(input.Touches()[1].position, Vector2(640, 360));
  EXPECT_FALSE(input.Touches()[1].began);

  // The freed number goes to the next finger down.
  feed.Handle(Finger(SDL_FINGERDOWN, 11000, 1.0f, 1.0f));
  NextFrame();
  ASSERT_EQ(input.Touches().size(), 2u);
  // The new finger takes number 0 but is second in the list, behind the finger still down. The
  // place in the list is thus not the touch's number.
  EXPECT_EQ(input.Touches()[1].id, 0);
  EXPECT_EQ(input.Touches()[1].position, Vector2(1280, 0));
  feed.Handle(Finger(SDL_FINGERUP, 123, 0.0f, 0.0f));  // a finger never seen down is ignored
  NextFrame();
  EXPECT_EQ(input.Touches().size(), 2u);
}

// Adds what the controller tests need: passing SDL's real queue through a feed, and counting the
// held buttons.
class VirtualGamepadTest : public InputFeedTest {
 protected:
  // Pumps SDL's events into the feed, then begins the next frame.
  void Pump() {
    Pump(feed);
    NextFrame();
  }
  // Static and given its feed, so a test can drive another input than the fixture's. It does not
  // begin a frame; the version without arguments does.
  static void Pump(InputFeed& into) {
    // Axis and device changes of a virtual joystick reach the queue at the next update.
    for (int round = 0; round < 3; ++round) {
      SDL_PumpEvents();
      SDL_Event event;
      while (SDL_PollEvent(&event)) into.Handle(event);
      // Gives the device changes a moment to arrive. Three rounds catch those that only show up in
      // a later update.
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  // Adds up the held flags, so a test can tell that a press set one button and no other.
  std::size_t ButtonsHeld() const {
    std::size_t held = 0;
    for (std::size_t b = 0; b < Input::gamepad_buttons; ++b) held += input.GetGamepadButton(GamepadButton(b));
    return held;
  }
};

TEST_F(VirtualGamepadTest, PluggedPadMovesSticksAndButtonsAndUnpluggingCentresThem) {
  VexloTest::VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  Pump();
  ASSERT_EQ(feed.OpenControllerCount(), 1u);

  // Raw axis values run from -32768 to 32767 and become about -1 to 1. SDL counts y downwards, so
  // -16384 on the left stick's y axis reads as +0.5.
  pad.Tilt(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  pad.Tilt(SDL_CONTROLLER_AXIS_LEFTY, -16384);
  pad.Tilt(SDL_CONTROLLER_AXIS_RIGHTX, -32768);
  pad.Press(SDL_CONTROLLER_BUTTON_A, true);
  Pump();
  EXPECT_NEAR(input.GamepadStick(0).x, 1.0f, 1e-4);
  EXPECT_NEAR(input.GamepadStick(0).y, 0.5f, 1e-3);  // pushed up
  EXPECT_NEAR(input.GamepadStick(1).x, -1.0f, 1e-4);
  EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::A));

  pad.Unplug();
  Pump();
  EXPECT_EQ(feed.OpenControllerCount(), 0u);
  EXPECT_EQ(input.GamepadStick(0), Vector2());
  EXPECT_EQ(input.GamepadStick(1), Vector2());
  EXPECT_FALSE(input.GetGamepadButton(GamepadButton::A));
  // Unplugging counts as letting go: the game sees a release edge and not just a button that is no
  // longer held.
  EXPECT_TRUE(input.GetGamepadButtonUp(GamepadButton::A));
}

TEST_F(VirtualGamepadTest, EachControllerButtonIsItsNamedButtonAndOthersAreIgnored) {
  VexloTest::VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  Pump();
  const std::pair<SDL_GameControllerButton, GamepadButton> named[] = {
      {SDL_CONTROLLER_BUTTON_A, GamepadButton::A},
      {SDL_CONTROLLER_BUTTON_B, GamepadButton::B},
      {SDL_CONTROLLER_BUTTON_X, GamepadButton::X},
      {SDL_CONTROLLER_BUTTON_Y, GamepadButton::Y},
      {SDL_CONTROLLER_BUTTON_BACK, GamepadButton::Back},
      {SDL_CONTROLLER_BUTTON_GUIDE, GamepadButton::Guide},
      {SDL_CONTROLLER_BUTTON_START, GamepadButton::Start},
      {SDL_CONTROLLER_BUTTON_LEFTSTICK, GamepadButton::LeftStick},
      {SDL_CONTROLLER_BUTTON_RIGHTSTICK, GamepadButton::RightStick},
      {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, GamepadButton::LeftShoulder},
      {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, GamepadButton::RightShoulder},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, GamepadButton::DPadUp},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, GamepadButton::DPadDown},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, GamepadButton::DPadLeft},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, GamepadButton::DPadRight},
  };
  for (const auto& [sdl, button] : named) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(sdl));
    pad.Press(sdl, true);
    Pump();
    EXPECT_TRUE(input.GetGamepadButtonDown(button));
    // Exactly one button is held, so the press did not also register under another name.
    EXPECT_EQ(ButtonsHeld(), 1u);
    // SDL holds back a guide release that comes within 250 ms of the press.
    if (sdl == SDL_CONTROLLER_BUTTON_GUIDE) std::this_thread::sleep_for(std::chrono::milliseconds(260));
    pad.Press(sdl, false);
    Pump();
    EXPECT_TRUE(input.GetGamepadButtonUp(button));
    EXPECT_EQ(ButtonsHeld(), 0u);
  }
  // These two have no counterpart in the table above, so pressing them must leave nothing held.
  pad.Press(SDL_CONTROLLER_BUTTON_PADDLE1, true);
  pad.Press(SDL_CONTROLLER_BUTTON_MISC1, true);
  Pump();
  EXPECT_EQ(ButtonsHeld(), 0u);
}

TEST_F(VirtualGamepadTest, AButtonStaysHeldWhileAnyPadHoldsIt) {
  VexloTest::VirtualPad first;
  ASSERT_TRUE(first.Plugged()) << SDL_GetError();
  Pump();
  first.Press(SDL_CONTROLLER_BUTTON_A, true);
  Pump();
  VexloTest::VirtualPad second;  // plugged in while the first is in use
  ASSERT_TRUE(second.Plugged()) << SDL_GetError();
  Pump();
  ASSERT_EQ(feed.OpenControllerCount(), 2u);
  second.Press(SDL_CONTROLLER_BUTTON_A, true);
  second.Press(SDL_CONTROLLER_BUTTON_B, true);
  Pump();
  // The second pad's A does not make a new press, because the first pad already holds it.
  EXPECT_FALSE(input.GetGamepadButtonDown(GamepadButton::A));  // already held
  EXPECT_TRUE(input.GetGamepadButtonDown(GamepadButton::B));

  // From here the first pad holds B and the second holds A and B. A stays held through the second
  // pad, with no release edge.
  first.Press(SDL_CONTROLLER_BUTTON_A, false);
  first.Press(SDL_CONTROLLER_BUTTON_B, true);
  Pump();
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::A));
  EXPECT_FALSE(input.GetGamepadButtonUp(GamepadButton::A));

  second.Unplug();  // pulled while holding A and B
  Pump();
  // The second pad was the last one holding A, so pulling it releases A.
  EXPECT_TRUE(input.GetGamepadButtonUp(GamepadButton::A));
  EXPECT_FALSE(input.GetGamepadButton(GamepadButton::A));
  EXPECT_TRUE(input.GetGamepadButton(GamepadButton::B));  // the first pad still holds it
  EXPECT_FALSE(input.GetGamepadButtonUp(GamepadButton::B));
}

TEST_F(VirtualGamepadTest, APadsStickMovesTheOnScreenJoystick) {
  UiScene scene;
  auto& stick = scene.Add<Engine::UI::Joystick>("stick", {0, 0, 400, 400});
  auto& base = scene.Add<Engine::UI::Image>(stick.GetGameObject(), "base", {100, 100, 200, 200});
  // The base is a 200-pixel square centred in the stick's 400-pixel area.
  stick.SetBase(&base.GetRectTransform());
  stick.SetGamepadStick(0);
  // The scene has an input of its own, so it gets its own feed. Polling takes events off SDL's
  // queue, so this test pumps into this feed alone and leaves the fixture's unused.
  InputFeed game(scene.In());
  VexloTest::VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  Pump(game);

  pad.Tilt(SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Pump(game);
  // The scene begins its own frames; this applies what the feed pushed and lets the joystick read
  // it.
  scene.Frame();
  EXPECT_NEAR(stick.Horizontal(), 1.0f, 1e-3f);
  EXPECT_NEAR(stick.Vertical(), 0.0f, 1e-3f);
  pad.Tilt(SDL_CONTROLLER_AXIS_LEFTX, 0);
  pad.Tilt(SDL_CONTROLLER_AXIS_LEFTY, -32768);
  Pump(game);
  scene.Frame();
  EXPECT_NEAR(stick.Horizontal(), 0.0f, 1e-3f);
  EXPECT_NEAR(stick.Vertical(), 1.0f, 1e-3f);  // pushed up

  pad.Unplug();
  Pump(game);
  scene.Frame();
  // A pad pulled while tilted must not leave the joystick deflected.
  EXPECT_EQ(stick.Deflection(), Vector2());
}

// Everything a game can read of the input, as text to compare.
std::string Snapshot(const Input& input) {
  // Two inputs count as equal when these texts match, so a new kind of input has to be added here,
  // or differences in it would go unnoticed.
  std::ostringstream out;
  // Writes a line only for a button with something to report, which keeps the text short when a
  // comparison fails.
  const auto edges = [&out](const char* what, std::size_t index, bool down, bool up, bool held) {
    if (down || up || held)
      out << what << index << (down ? " down" : "") << (up ? " up" : "") << (held ? " held" : "") << "\n";
  };
  for (std::size_t k = 0; k < static_cast<std::size_t>(KeyCode::Count); ++k) {
    const auto key = static_cast<KeyCode>(k);
    edges("key ", k, input.GetKeyDown(key), input.GetKeyUp(key), input.GetKey(key));
  }
  for (std::size_t b = 0; b < Input::pointer_buttons; ++b) {
    edges("pointer ", b, input.GetPointerButtonDown(b), input.GetPointerButtonUp(b), input.GetPointerButton(b));
  }
  for (std::size_t b = 0; b < Input::gamepad_buttons; ++b) {
    const auto button = static_cast<GamepadButton>(b);
    edges("pad ", b, input.GetGamepadButtonDown(button), input.GetGamepadButtonUp(button),
          input.GetGamepadButton(button));
  }
  out << "pointer at " << input.PointerPosition().x << ", " << input.PointerPosition().y << "\n";
  for (std::size_t s = 0; s < Input::gamepad_sticks; ++s) {
    out << "stick " << s << " " << input.GamepadStick(s).x << ", " << input.GamepadStick(s).y << "\n";
  }
  for (const Input::Touch& t : input.Touches()) {
    out << "touch " << t.id << " " << t.position.x << ", " << t.position.y << (t.began ? " began" : "")
        << (t.ended ? " ended" : "") << "\n";
  }
  out << "typed " << input.TypedText() << "\n";
  for (const Input::DroppedFile& d : input.DroppedFiles()) out << "dropped " << d.path << " " << d.frame << "\n";
  return out.str();
}

TEST_F(VirtualGamepadTest, CodeGivingTheDevicesEventsGivesTheSameInputFrameByFrame) {
  VexloTest::VirtualPad pad;
  ASSERT_TRUE(pad.Plugged()) << SDL_GetError();
  Pump();
  // The pad's id, which the pushed events must name so that their changes belong to the same pad.
  const int p = pad.Instance();
  using E = InputEvent;
  const auto push = [](SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); };
  const auto text = [](const char* typed) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    SDL_strlcpy(event.text.text, typed, sizeof event.text.text);
    return event;
  };
  const auto motion = [](int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
  };
  const auto drop = [](const char* file) {
    SDL_Event event{};
    event.type = SDL_DROPFILE;
    // The feed releases this string when it handles the event, so each event needs a copy of its
    // own.
    event.drop.file = SDL_strdup(file);
    return event;
  };
  // Each frame: what the player's devices do, and the same as a bot pushes it (positions in
  // pixels of the 2-pixels-a-point window, y up).
  struct Frame {
    // Devices only queues SDL events or changes the virtual pad; nothing reaches the input until
    // Pump runs.
    std::function<void()> devices;
    std::vector<InputEvent> code;
  };
  const Frame frames[] = {
      {[&] {
         push(Key(SDL_KEYDOWN, SDLK_a));
         push(motion(100, 50));
         push(text("hé"));
       },
       {E::Key{KeyCode::A, true}, E::PointerMove{{200, 620}}, E::Text{"hé"}}},
      {[&] {
         // The point (10, 10) is pixel (20, 700), so the code side moves the pointer there before
         // pressing.
         push(MouseButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10));
         // Release and press in the same frame: the game has to see both edges and the key still
         // held.
         push(Key(SDL_KEYUP, SDLK_a));
         push(Key(SDL_KEYDOWN, SDLK_a));
         push(Finger(SDL_FINGERDOWN, 7000, 0.25f, 0.5f));
       },
       {E::PointerMove{{20, 700}}, E::PointerButton{0, true}, E::Key{KeyCode::A, false}, E::Key{KeyCode::A, true},
        E::TouchMove{0, {320, 360}}}},
      {[&] {
         push(Finger(SDL_FINGERUP, 7000, 0.25f, 0.5f));
         push(drop("/music/song.ogg"));
         pad.Tilt(SDL_CONTROLLER_AXIS_LEFTX, 32767);
         pad.Press(SDL_CONTROLLER_BUTTON_START, true);
       },
       {E::TouchEnd{0}, E::FileDrop{"/music/song.ogg"}, E::PadStick{p, 0, {1, 0}},
        E::PadButton{p, GamepadButton::Start, true}}},
      {[&] {
         // Only y changes, but a pushed stick event carries both axes, so the code side repeats x
         // = 1. Pushing the axis down gives y = -1.
         pad.Tilt(SDL_CONTROLLER_AXIS_LEFTY, 32767);
         pad.Press(SDL_CONTROLLER_BUTTON_START, false);
         pad.Press(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
         push(MouseButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 12, 10));
       },
       {E::PadStick{p, 0, {1, -1}}, E::PadButton{p, GamepadButton::Start, false},
        E::PadButton{p, GamepadButton::DPadLeft, true}, E::PointerMove{{24, 700}}, E::PointerButton{0, false}}},
      {[&] { pad.Unplug(); }, {E::PadRemoved{p}}},
      {[] {}, {}},
  };
  // Has no feed attached and receives nothing but the pushed events.
  Input byCode;
  std::string last;
  for (const Frame& f : frames) {
    f.devices();
    for (const InputEvent& event : f.code) byCode.Push(event);
    Pump();
    byCode.EndFrame();
    // Uses the fixture's frame number, which Pump has just raised. The snapshot includes each
    // dropped file's frame, so the two numbers have to agree.
    byCode.BeginFrame(frame);
    SCOPED_TRACE(testing::Message() << "frame " << frame);
    const std::string seen = Snapshot(input);
    EXPECT_EQ(Snapshot(byCode), seen);
    // Without this, two inputs that ignored everything would compare equal and pass. Even the
    // last, empty frame differs, because the release edges of the one before it are gone.
    EXPECT_NE(seen, last);  // every frame shows something new
    last = seen;
  }
}

}  // namespace
