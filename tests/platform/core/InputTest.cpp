#include "platform/core/input/Input.h"

#include <gtest/gtest.h>

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace {

using Engine::Input;
using Engine::KeyCode;
using Engine::Runtime;
using Engine::Vector2;

// What a component sees of one key in its frame call.
class KeyWatcher : public Engine::Component {
 public:
  bool down = false;
  bool up = false;
  bool held = false;

 protected:
  void Update() override {
    const Input& input = GetRuntime().GetInput();
    down = input.GetKeyDown(KeyCode::Escape);
    up = input.GetKeyUp(KeyCode::Escape);
    held = input.GetKey(KeyCode::Escape);
  }
};

TEST(Input, DownAndUpLastOneFrameWhileHeldLastsUntilRelease) {
  Runtime runtime;
  KeyWatcher& watcher = runtime.CreateObject("watcher").AddComponent<KeyWatcher>();
  Input& input = runtime.GetInput();
  struct Expect {
    bool down, up, held;
  };
  auto step = [&](Expect e) {
    runtime.Step(0.016f);
    EXPECT_EQ(watcher.down, e.down);
    EXPECT_EQ(watcher.up, e.up);
    EXPECT_EQ(watcher.held, e.held);
  };
  input.PressKey(KeyCode::Escape);
  step({true, false, true});
  input.PressKey(KeyCode::Escape);  // a repeat while held is no new press
  step({false, false, true});
  input.ReleaseKey(KeyCode::Escape);
  step({false, true, false});
  input.PressKey(KeyCode::Escape);
  input.ReleaseKey(KeyCode::Escape);
  step({true, true, false});
  step({false, false, false});
}

TEST(Input, PointerAndGamepad) {
  Input input;
  input.MovePointer({120, 40});
  input.PressPointerButton(0);
  input.PressPointerButton(7);
  EXPECT_EQ(input.PointerPosition(), Vector2(120, 40));
  EXPECT_TRUE(input.GetPointerButtonDown(0));
  EXPECT_FALSE(input.GetPointerButton(7));
  input.EndFrame();
  EXPECT_TRUE(input.GetPointerButton(0));
  EXPECT_FALSE(input.GetPointerButtonDown(0));
  input.ReleasePointerButton(0);
  EXPECT_TRUE(input.GetPointerButtonUp(0));

  input.SetGamepadStick(0, {-0.5f, 3.0f});
  EXPECT_EQ(input.GamepadStick(0), Vector2(-0.5f, 1.0f));
  EXPECT_EQ(input.GamepadStick(1), Vector2());
  EXPECT_EQ(input.GamepadStick(5), Vector2());
  input.SetGamepadButton(2, true);
  EXPECT_TRUE(input.GetGamepadButton(2));
  input.SetGamepadButton(2, false);
  EXPECT_FALSE(input.GetGamepadButton(2));
}

}  // namespace

namespace {

TEST(Input, TouchesBeginMoveAndLeaveAfterTheFrameTheyEnd) {
  Engine::Input input;
  input.MoveTouch(4, {10, 20});
  input.MoveTouch(9, {50, 60});
  input.MoveTouch(4, {12, 22});
  ASSERT_EQ(input.Touches().size(), 2u);
  EXPECT_TRUE(input.Touches()[0].began);
  EXPECT_EQ(input.Touches()[0].position, (Engine::Vector2{12, 22}));
  input.EndFrame();
  EXPECT_FALSE(input.Touches()[0].began);
  input.EndTouch(4);
  input.EndTouch(77);
  EXPECT_TRUE(input.Touches()[0].ended);
  input.EndFrame();
  ASSERT_EQ(input.Touches().size(), 1u);
  EXPECT_EQ(input.Touches()[0].id, 9);
  // A tap inside one frame is seen as both begun and ended.
  input.MoveTouch(3, {1, 1});
  input.EndTouch(3);
  EXPECT_TRUE(input.Touches()[1].began && input.Touches()[1].ended);
}

TEST(Input, TypedTextCollectsUntilTheFrameEnds) {
  Engine::Input input;
  input.TypeText("4");
  input.TypeText("2a");
  EXPECT_EQ(input.TypedText(), "42a");
  input.EndFrame();
  EXPECT_EQ(input.TypedText(), "");
}

}  // namespace
