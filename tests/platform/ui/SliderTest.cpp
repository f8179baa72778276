/*
 * Checks a slider's arithmetic, its pointer handling and its part in a menu. The fixture wires up
 * range, fill, handle and a listener, and the tests compare the slider's value with the list of
 * notified values. A range of 2000 over 200 pixels makes one pixel worth 10, exactly one step, so
 * the expected values follow directly from pointer positions.
 */
#include "platform/ui/widgets/Slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "UiScene.h"
#include "platform/ui/events/MenuNavigation.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"

namespace {

using Engine::InputEvent;
using Engine::KeyCode;
using Engine::UI::Slider;

// A track 200 pixels wide from x 100, ranging -1000 to 1000 in steps of 10, with its fill and
// handle, and the values it told of.
struct SliderTest : testing::Test {
  SliderTest() {
    slider.SetRange(-1000, 1000, 10);
    slider.SetFill(&fill);
    slider.SetHandle(handle.GetComponent<Engine::UI::RectTransform>());
    slider.onValueChanged.AddListener([this](std::int32_t value) { heard.push_back(value); });
    scene.Frame();
  }
  void Tap(KeyCode key) {
    scene.In().Push(InputEvent::Key{key, true});
    scene.In().Push(InputEvent::Key{key, false});
    scene.Frame();
  }

  // Declared first because the references below are initialised from it in order, fill and handle
  // as children of the slider.
  UiScene scene;
  Slider& slider = scene.Add<Slider>("slider", {100.0f, 100.0f, 200.0f, 40.0f});
  Engine::UI::Image& fill = scene.Add<Engine::UI::Image>(slider.GetGameObject(), "fill", {0, 0, 200, 40});
  Engine::UI::Image& handle = scene.Add<Engine::UI::Image>(slider.GetGameObject(), "handle", {0, 0, 20, 40});
  std::vector<std::int32_t> heard;
};

TEST_F(SliderTest, ValuesAreClampedAndPutOnTheStepsAndOnlyChangesNotify) {
  // Halves round up, as 15 goes to 20. The last case lies so far out that its distance from -1000
  // does not fit in 32 bits.
  const std::pair<int, int> cases[] = {
      {0, 0}, {14, 10}, {15, 20}, {-996, -1000}, {1000, 1000}, {5000, 1000}, {-2147483647, -1000}, {2147483647, 1000}};
  for (const auto& [wanted, kept] : cases) {
    SCOPED_TRACE(wanted);
    slider.SetValue(wanted);
    EXPECT_EQ(slider.Value(), kept);
  }
  // Eight calls give six notifications: 0 is the starting value, and 5000 is clamped to the 1000
  // already held.
  EXPECT_EQ(heard, (std::vector<std::int32_t>{10, 20, -1000, 1000, -1000, 1000}));
  slider.SetValueWithoutNotify(0);
  EXPECT_EQ(heard.size(), 6u);
  // The value 0 is 1000 above the minimum in a range of 2000, hence one half, which the fill and
  // the handle's anchor follow.
  EXPECT_FLOAT_EQ(slider.Share(), 0.5f);
  EXPECT_FLOAT_EQ(fill.FillAmount(), 0.5f);
  EXPECT_EQ(handle.GetComponent<Engine::UI::RectTransform>()->AnchorMin().x, 0.5f);

  // A narrower range keeps the value inside, a step below 1 is 1.
  slider.SetRange(0, 100, 0);
  EXPECT_EQ(slider.StepSize(), 1);
  slider.SetValue(-30);
  EXPECT_EQ(slider.Value(), 0);
  // With steps of 1 the value stays 37; the former steps of 10 would have made it 40.
  slider.SetValue(37);
  EXPECT_EQ(slider.Value(), 37);
}

TEST_F(SliderTest, APointerPutsTheValueWhereItIsOnTheTrackFromItsFirstPixel) {
  // x 150 is 50 of 200 pixels along: -1000 + 0.25 * 2000 = -500. Likewise 153 gives 0.265 and
  // -470.
  scene.MouseDown({150.0f, 120.0f});  // a quarter along
  EXPECT_EQ(slider.Value(), -500);
  scene.MouseTo({153.0f, 120.0f});  // under the drag threshold: still followed
  scene.Frame();
  EXPECT_EQ(slider.Value(), -470);
  scene.MouseTo({500.0f, 300.0f});  // far past the end
  scene.Frame();
  EXPECT_EQ(slider.Value(), 1000);
  scene.MouseUp({500.0f, 300.0f});
  EXPECT_EQ(heard, (std::vector<std::int32_t>{-500, -470, 1000}));

  slider.SetInteractable(false);
  // The track's left end, which would set -1000 if the slider still listened.
  scene.Click({100.0f, 120.0f});
  EXPECT_EQ(slider.Value(), 1000) << "not while it cannot be used";
}

TEST_F(SliderTest, AMenuStepsTheChosenSliderWithLeftAndRightAndMovesOnOnlyPastOtherWidgets) {
  auto& button = scene.Add<Engine::UI::Button>("button", {400.0f, 100.0f, 80.0f, 40.0f});
  auto& menu = scene.canvasObject.AddComponent<Engine::UI::MenuNavigation>();
  menu.rows = {{slider, button}};
  scene.Frame();
  // The first arrow only chooses the first widget, so the value is still 0 before the steps: 10,
  // 20, then back to 10.
  Tap(KeyCode::DownArrow);
  ASSERT_EQ(menu.Chosen(), &slider);
  Tap(KeyCode::RightArrow);
  Tap(KeyCode::RightArrow);
  Tap(KeyCode::LeftArrow);
  EXPECT_EQ(slider.Value(), 10);
  EXPECT_EQ(menu.Chosen(), &slider) << "the slider took the arrows";
  Tap(KeyCode::Return);
  EXPECT_EQ(slider.Value(), 10) << "a key's press has no place on the track";

  slider.SetInteractable(false);
  Tap(KeyCode::RightArrow);
  EXPECT_EQ(menu.Chosen(), &button) << "one that cannot be used lets the choice move on";
  EXPECT_EQ(slider.Value(), 10);
}

}  // namespace
