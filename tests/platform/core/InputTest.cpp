/*
 * Checks how pushed input events become the state that components read. Push only queues an event;
 * BeginFrame applies the queue, and EndFrame drops what must not outlast the frame, such as wheel
 * movement and ended touches. Some tests call these directly on an Input of their own. The others
 * let Runtime::Step do it and look from inside a component's Update, where game code would see the
 * input.
 */
#include "platform/core/input/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace {

using Engine::GamepadButton;
using Engine::Input;
using Engine::InputEvent;
using Engine::KeyCode;
using Engine::Runtime;
using Engine::Vector2;

// The comparison and the output operator below let one EXPECT_EQ check the three flags together
// and print them in words when they differ.
struct Edges {
  bool down, up, held;
  friend bool operator==(const Edges&, const Edges&) = default;
};

std::ostream& operator<<(std::ostream& out, const Edges& e) {
  return out << "down " << e.down << ", up " << e.up << ", held " << e.held;
}

// What a component sees of one key and one pad button in its frame call.
class Watcher : public Engine::Component {
 public:
  Edges key{};
  Edges button{};

 protected:
  // Copies the flags during the frame, so a test can compare them after Step has returned.
  void Update() override {
    const Input& input = GetRuntime().GetInput();
    key = {input.GetKeyDown(KeyCode::Escape), input.GetKeyUp(KeyCode::Escape), input.GetKey(KeyCode::Escape)};
    button = {input.GetGamepadButtonDown(GamepadButton::Start), input.GetGamepadButtonUp(GamepadButton::Start),
              input.GetGamepadButton(GamepadButton::Start)};
  }
};

// Runs what it is given in each frame call: a bot's moves, or a look at the input.
class Scripted : public Engine::Component {
 public:
  std::function<void(Input&)> update;

 protected:
  void Update() override {
    // The function is empty until a test sets it, and calling an empty std::function throws.
    if (update) update(GetRuntime().GetInput());
  }
};

TEST(Input, DownAndUpLastOneFrameWhileHeldLastsUntilReleaseForKeysAndPadButtons) {
  Runtime runtime;
  Watcher& watcher = runtime.CreateObject("watcher").AddComponent<Watcher>();
  Input& input = runtime.GetInput();
  struct Frame {
    std::vector<bool> presses;  // pushed in this order before the frame
    Edges seen;
  };
  // The rows run in sequence on one runtime, so a row starts from the state the previous one left.
  // In the fourth, a tap that fits between two frames still shows both edges although the key is
  // no longer held.
  const Frame frames[] = {
      {{true}, {true, false, true}},         // pressed
      {{true}, {false, false, true}},        // a repeat while held is no new press
      {{false}, {false, true, false}},       // released
      {{true, false}, {true, true, false}},  // pressed and released within one frame
      {{}, {false, false, false}},           // nothing
  };
  for (const Frame& frame : frames) {
    for (const bool pressed : frame.presses) {
      // Key and pad button get the same presses in the same order, so both must show the same
      // flags.
      input.Push(InputEvent::Key{KeyCode::Escape, pressed});
      input.Push(InputEvent::PadButton{0, GamepadButton::Start, pressed});
    }
    runtime.Step(0.016f);
    SCOPED_TRACE(runtime.Time().FrameCount());
    EXPECT_EQ(watcher.key, frame.seen);
    EXPECT_EQ(watcher.button, frame.seen);
  }
}

TEST(Input, WhatABotPushesDuringAFrameEveryComponentSeesInTheNext) {
  Runtime runtime;
  // A watcher on each side of the bot: if pushes took effect at once, "after" would see the key in
  // the bot's own frame and "before" one frame later.
  Watcher& before = runtime.CreateObject("before").AddComponent<Watcher>();
  Scripted& bot = runtime.CreateObject("bot").AddComponent<Scripted>();
  Watcher& after = runtime.CreateObject("after").AddComponent<Watcher>();
  runtime.Step(0.016f);
  // The flag lives in the closure, hence mutable, and limits the push to one frame.
  bot.update = [pressed = false](Input& input) mutable {
    if (!pressed) input.Push(InputEvent::Key{KeyCode::Escape, true});
    pressed = true;
  };
  runtime.Step(0.016f);
  EXPECT_FALSE(after.key.held);
  runtime.Step(0.016f);
  EXPECT_EQ(before.key, (Edges{true, false, true}));
  EXPECT_EQ(after.key, (Edges{true, false, true}));
}

TEST(Input, EventsWaitForTheNextFrame) {
  Input input;
  input.Push(InputEvent::PointerMove{{120, 40}});
  input.Push(InputEvent::PointerButton{0, true});
  // Nothing is applied until BeginFrame, so the button still reads released.
  EXPECT_FALSE(input.GetPointerButton(0));
  input.BeginFrame(1);
  EXPECT_EQ(input.PointerPosition(), Vector2(120, 40));
  EXPECT_TRUE(input.GetPointerButtonDown(0));
  input.EndFrame();
  input.BeginFrame(2);
  // No event arrived for this frame: the button stays held, but its down edge is over.
  EXPECT_TRUE(input.GetPointerButton(0));
  EXPECT_FALSE(input.GetPointerButtonDown(0));
  input.Push(InputEvent::PointerButton{0, false});
  input.BeginFrame(3);
  EXPECT_TRUE(input.GetPointerButtonUp(0));
  EXPECT_FALSE(input.GetPointerButton(0));
}

TEST(Input, OutOfRangeKeysButtonsAndSticksAreIgnoredAndReadReleased) {
  Input input;
  input.Push(InputEvent::Key{KeyCode::None, true});
  input.Push(InputEvent::Key{KeyCode::Count, true});
  // A count used as an index is the first value past the end, which a check that is off by one
  // would let through. Reading with the same index must also be harmless.
  input.Push(InputEvent::PointerButton{Input::pointer_buttons, true});
  input.Push(InputEvent::PadButton{0, GamepadButton::Count, true});
  input.Push(InputEvent::PadStick{0, Input::gamepad_sticks, {1, 1}});
  // Only y is out of range: 3.0 becomes 1.0 and x keeps -0.5, where shortening the vector as a
  // whole would change both.
  input.Push(InputEvent::PadStick{0, 0, {-0.5f, 3.0f}});
  input.BeginFrame(1);
  EXPECT_FALSE(input.GetKey(KeyCode::None));
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Count));
  EXPECT_FALSE(input.GetPointerButton(Input::pointer_buttons));
  EXPECT_FALSE(input.GetGamepadButton(GamepadButton::Count));
  EXPECT_EQ(input.GamepadStick(Input::gamepad_sticks), Vector2());
  EXPECT_EQ(input.GamepadStick(0), Vector2(-0.5f, 1.0f));  // each axis clamped
  EXPECT_EQ(input.GamepadStick(1), Vector2());
}

TEST(Input, APadButtonIsHeldWhileAnyPadHoldsItAndARemovedPadLetsGo) {
  Input input;
  // Closes the previous frame, pushes the events and opens the next, numbered from 1. The frame is
  // left open, so the sticks can be read after the call, and button state carries over from call
  // to call.
  auto frame = [&input, count = 0u](std::vector<InputEvent> events) mutable {
    input.EndFrame();
    for (InputEvent& event : events) input.Push(std::move(event));
    input.BeginFrame(++count);
    return Edges{input.GetGamepadButtonDown(GamepadButton::A), input.GetGamepadButtonUp(GamepadButton::A),
                 input.GetGamepadButton(GamepadButton::A)};
  };
  EXPECT_EQ(frame({InputEvent::PadButton{3, GamepadButton::A, true}}), (Edges{true, false, true}));
  // A second pad pressing a button that is already held is no new press.
  EXPECT_EQ(frame({InputEvent::PadButton{8, GamepadButton::A, true}}), (Edges{false, false, true}));
  EXPECT_EQ(frame({InputEvent::PadButton{3, GamepadButton::A, false}}), (Edges{false, false, true}));
  // Pad 3 releases again without holding the button. A plain count of presses would fall to zero
  // here and lose the hold of pad 8.
  EXPECT_EQ(frame({InputEvent::PadButton{3, GamepadButton::A, false}}), (Edges{false, false, true}));
  EXPECT_EQ(frame({InputEvent::PadRemoved{3}}), (Edges{false, false, true}));
  // Removing the last pad that holds the button gives an up edge, though no release was pushed.
  EXPECT_EQ(frame({InputEvent::PadRemoved{8}}), (Edges{false, true, false}));
  EXPECT_FALSE(input.GetGamepadButton(GamepadButton::B));

  // Sticks read the pad that deflects them furthest; a removed pad's deflection goes with it.
  frame({InputEvent::PadStick{3, 0, {0.25f, 0}}, InputEvent::PadStick{8, 0, {0, -0.75f}},
         InputEvent::PadStick{3, 1, {0, 1}}});
  // Pad 8 deflects by 0.75 against 0.25, so its whole vector is taken; the two are neither added
  // nor mixed by axis.
  EXPECT_EQ(input.GamepadStick(0), Vector2(0, -0.75f));
  EXPECT_EQ(input.GamepadStick(1), Vector2(0, 1));
  frame({InputEvent::PadRemoved{8}});
  EXPECT_EQ(input.GamepadStick(0), Vector2(0.25f, 0));
  frame({InputEvent::PadStick{3, 0, {}}, InputEvent::PadStick{3, 1, {}}});
  EXPECT_EQ(input.GamepadStick(0), Vector2());
  EXPECT_EQ(input.GamepadStick(1), Vector2());
}

TEST(Input, TouchesBeginMoveAndLeaveAfterTheFrameTheyEnd) {
  Input input;
  // The first move with an unknown id begins a touch. A second move in the same frame updates the
  // position to (12, 22) and leaves it marked as begun.
  input.Push(InputEvent::TouchMove{4, {10, 20}});
  input.Push(InputEvent::TouchMove{9, {50, 60}});
  input.Push(InputEvent::TouchMove{4, {12, 22}});
  input.BeginFrame(1);
  ASSERT_EQ(input.Touches().size(), 2u);
  EXPECT_TRUE(input.Touches()[0].began);
  EXPECT_EQ(input.Touches()[0].position, (Vector2{12, 22}));
  input.EndFrame();
  EXPECT_FALSE(input.Touches()[0].began);
  input.Push(InputEvent::TouchEnd{4});
  // No touch has this id, so ending it does nothing.
  input.Push(InputEvent::TouchEnd{77});
  input.BeginFrame(2);
  // An ended touch stays in the list for this frame, so its end can be seen; EndFrame then removes
  // it.
  EXPECT_TRUE(input.Touches()[0].ended);
  input.EndFrame();
  ASSERT_EQ(input.Touches().size(), 1u);
  EXPECT_EQ(input.Touches()[0].id, 9);
  // A tap inside one frame is seen as both begun and ended.
  input.Push(InputEvent::TouchMove{3, {1, 1}});
  input.Push(InputEvent::TouchEnd{3});
  input.BeginFrame(3);
  // The tap is at index 1 because touch 9 is still down at index 0.
  EXPECT_TRUE(input.Touches()[1].began && input.Touches()[1].ended);
}

TEST(Input, WheelNotchesAddUpWithinAFrameAndAreForgottenAfterIt) {
  Input input;
  input.Push(InputEvent::PointerWheel{1.0f});
  input.Push(InputEvent::PointerWheel{-3.0f});
  input.BeginFrame(1);
  // 1 up and 3 down in one frame leave -2, not just the last event.
  EXPECT_FLOAT_EQ(input.PointerWheel(), -2.0f);
  input.EndFrame();
  EXPECT_FLOAT_EQ(input.PointerWheel(), 0.0f);
}

TEST(Input, TypedTextAndDroppedFilesLastTheFrameThatSeesThem) {
  Runtime runtime;
  Input& input = runtime.GetInput();
  std::vector<Input::DroppedFile> seen;
  std::string typed;
  // Copies both lists during Update, because they are empty again in the following frame.
  runtime.CreateObject("reader").AddComponent<Scripted>().update = [&](const Input& in) {
    seen = in.DroppedFiles();
    typed = in.TypedText();
  };
  // Uses up frame 1, so the events below arrive in frame 2 and the frame number checked later is
  // not simply the first.
  runtime.Step(0.016f);
  input.Push(InputEvent::Text{"4"});
  input.Push(InputEvent::FileDrop{"/songs/a.ogg"});
  input.Push(InputEvent::Text{"2é"});
  input.Push(InputEvent::FileDrop{"/songs/b c.mp3"});
  runtime.Step(0.016f);
  // The pieces join in the order pushed, even with a file drop between them.
  EXPECT_EQ(typed, "42é");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].path, "/songs/a.ogg");
  EXPECT_EQ(seen[1].path, "/songs/b c.mp3");
  EXPECT_EQ(seen[1].frame, 2u);
  EXPECT_EQ(seen[1].frame, runtime.Time().FrameCount());
  runtime.Step(0.016f);
  EXPECT_TRUE(seen.empty());
  EXPECT_EQ(typed, "");
}

}  // namespace
