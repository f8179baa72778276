/*
 * Checks how pointer input from the mouse, touches and bound keys or buttons is routed to widgets.
 * Recorder widgets write each event they hear into one log owned by the fixture, and the tests
 * compare that log with the exact sequence expected, so order counts as much as content. Input is
 * queued or sent through the scene and takes effect as frames run. Tests about pressing filter
 * hover events out; tests about hovering compare the whole log.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <stdexcept>
#include <string>
#include <vector>

#include "UiScene.h"
#include "platform/core/io/Log.h"
#include "platform/ui/events/PointerHandlers.h"
#include "platform/ui/events/PressBinding.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/InputField.h"

namespace {

using Engine::Vector2;
using Engine::UI::CanvasGroup;
using Engine::UI::Graphic;
using Engine::UI::PointerEventData;

// Writes every event it hears, with the pointer's id, into a shared log.
class Recorder : public Engine::Component,
                 public Engine::UI::PointerEnterHandler,
                 public Engine::UI::PointerExitHandler,
                 public Engine::UI::PointerDownHandler,
                 public Engine::UI::PointerUpHandler,
                 public Engine::UI::PointerClickHandler {
 public:
  // Borrowed from the fixture and set by Routing::Widget. Note dereferences it, so a recorder
  // added any other way must be given a log before it hears an event.
  std::vector<std::string>* log = nullptr;
  bool failOnDown = false;

  void OnPointerEnter(const PointerEventData& e) override { Note("enter", e); }
  void OnPointerExit(const PointerEventData& e) override { Note("exit", e); }
  void OnPointerDown(const PointerEventData& e) override {
    // Throws before noting anything, so a failed press leaves no line in the log.
    if (failOnDown) throw std::runtime_error("broken handler");
    Note("down", e);
  }
  void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
  void OnPointerClick(const PointerEventData& e) override { Note("click", e); }

 protected:
  // The mouse is logged without an id, as "button down"; any other pointer carries its own, as
  // "button down #5".
  void Note(const char* what, const PointerEventData& e) {
    log->push_back(Name() + " " + what +
                   (e.pointerId == PointerEventData::mouse_pointer_id ? "" : " #" + std::to_string(e.pointerId)));
  }
};

// A separate type, so that a plain Recorder has no drag handler and tests can choose which widgets
// take drags.
class DragRecorder : public Recorder, public Engine::UI::DragHandler {
 public:
  void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
  void OnDrag(const PointerEventData& e) override { Note("drag", e); }
  void OnEndDrag(const PointerEventData& e) override { Note("end", e); }
};

// Only the presses and releases: no hover noise in the log.
std::vector<std::string> Presses(const std::vector<std::string>& log) {
  std::vector<std::string> kept;
  for (const auto& line : log) {
    // Matches the event word with its leading space, so a widget called "center" is kept, but a
    // name holding " enter" or " exit" would lose all its lines.
    if (line.find(" enter") == std::string::npos && line.find(" exit") == std::string::npos) kept.push_back(line);
  }
  return kept;
}

// Widgets added later lie above earlier siblings, which the overlap tests rely on. The log is
// shared by all recorders, so it also shows the order of events between widgets.
struct Routing : ::testing::Test {
  UiScene scene;
  std::vector<std::string> log;

  template <class R = Recorder>
  R& Widget(Engine::GameObject& parent, const std::string& name, Engine::UI::Rect r) {
    R& recorder = scene.Add<R>(parent, name, r);
    recorder.log = &log;
    return recorder;
  }
  template <class R = Recorder>
  R& Widget(const std::string& name, Engine::UI::Rect r) {
    return Widget<R>(scene.canvasObject, name, r);
  }
};

TEST_F(Routing, ThePointerReachesTheTopmostTargetOnly) {
  Widget("below", {0, 0, 200, 200});
  Widget("above", {50, 50, 100, 100});
  scene.Frame();
  scene.Click({100, 100});
  EXPECT_EQ(Presses(log), (std::vector<std::string>{"above down", "above up", "above click"}));
  log.clear();
  scene.Click({10, 10});
  EXPECT_EQ(Presses(log), (std::vector<std::string>{"below down", "below up", "below click"}));
}

TEST_F(Routing, AGraphicThatIsNoTargetLetsThePointerThrough) {
  Widget("below", {0, 0, 200, 200});
  Graphic& cover = scene.Add<Graphic>("cover", {0, 0, 200, 200});
  // The cover lies over the whole of "below" and would take the press if it were still a target.
  cover.SetRaycastTarget(false);
  scene.Click({100, 100});
  EXPECT_EQ(Presses(log), (std::vector<std::string>{"below down", "below up", "below click"}));
}

TEST_F(Routing, ABlockingCanvasGroupStopsPointersAndANonBlockingOneLetsThemThrough) {
  Widget("below", {0, 0, 200, 200});
  Engine::GameObject& panel = scene.canvasObject.CreateChild("panel");
  UiScene::Place(panel, {0, 0, 200, 200});
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  scene.Add<Graphic>(panel, "panelBackground", {0, 0, 200, 200});

  scene.Click({100, 100});
  // The background has no handler and neither have its ancestors, so the press is used up without
  // reaching the sibling underneath.
  EXPECT_TRUE(Presses(log).empty()) << "the panel's background took the press";

  // The group's setting overrides the background, which is itself still a raycast target.
  group.SetBlocksRaycasts(false);
  scene.Click({100, 100});
  EXPECT_EQ(Presses(log), (std::vector<std::string>{"below down", "below up", "below click"}));
}

TEST_F(Routing, ClickNeedsDownAndUpOnTheSameTarget) {
  Widget("left", {0, 0, 100, 100});
  Widget("right", {200, 0, 100, 100});
  scene.MouseDown({50, 50});
  scene.MouseUp({250, 50});
  // The release goes to the widget that was pressed, but nobody clicks.
  EXPECT_EQ(Presses(log), (std::vector<std::string>{"left down", "left up"}));
  log.clear();
  scene.MouseDown({50, 50});
  scene.MouseUp({500, 500});
  // Nothing lies at 500, 500, and the pressed widget still hears the release.
  EXPECT_EQ(Presses(log), (std::vector<std::string>{"left down", "left up"}));
  log.clear();
  // Pressed, left and came back: still the same target.
  scene.MouseDown({50, 50});
  // Two units of movement stay within the widget and do not spoil the click.
  scene.MouseTo({52, 50});
  scene.Frame();
  scene.MouseUp({51, 50});
  EXPECT_EQ(Presses(log), (std::vector<std::string>{"left down", "left up", "left click"}));
}

TEST_F(Routing, AnEventBubblesToTheNearestAncestorWithAHandler) {
  Recorder& card = Widget("card", {0, 0, 200, 200});
  // The icon is the topmost target at 15, 15 but handles nothing, so its parent, the card, gets
  // the events.
  scene.Add<Graphic>(card.GetGameObject(), "icon", {10, 10, 20, 20});
  scene.Click({15, 15});
  EXPECT_EQ(Presses(log), (std::vector<std::string>{"card down", "card up", "card click"}));
}

TEST_F(Routing, HoverEntersAndExitsAsTheMouseMoves) {
  Widget("a", {0, 0, 100, 100});
  Widget("b", {100, 0, 100, 100});
  scene.MouseTo({50, 50});
  scene.Frame();
  scene.MouseTo({150, 50});
  scene.Frame();
  scene.MouseTo({500, 500});
  scene.Frame();
  // Crossing from one widget to the next reports the exit before the enter.
  EXPECT_EQ(log, (std::vector<std::string>{"a enter", "a exit", "b enter", "b exit"}));
}

TEST_F(Routing, AMouseThatNeverMovedHoversNothing) {
  // The widget covers 0, 0, so a mouse position that merely defaults to the origin would wrongly
  // hover it.
  Widget("corner", {0, 0, 100, 100});
  scene.Frame();
  EXPECT_TRUE(log.empty());
  scene.MouseTo({0, 1});
  scene.Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"corner enter"}));
}

TEST_F(Routing, DragBeginsPastTheThresholdGoesToThePressedTargetAndCancelsTheClick) {
  Widget<DragRecorder>("area", {0, 0, 400, 400});
  scene.MouseDown({100, 100});
  scene.MouseTo({104, 100});  // under the threshold
  scene.Frame();
  scene.MouseTo({130, 100});
  scene.Frame();
  scene.MouseTo({600, 100});  // off the area: the drag stays with it
  scene.Frame();
  scene.Frame();  // no movement, no drag event
  scene.MouseUp({600, 100});
  // The move of 4 gives nothing; the one to 130 gives both begin and drag, and the one to 600 a
  // second drag. The release comes before the end of the drag, and no click follows.
  EXPECT_EQ(Presses(log),
            (std::vector<std::string>{"area down", "area begin", "area drag", "area drag", "area up", "area end"}));
}

TEST_F(Routing, TwoTouchesWorkTwoWidgetsAtOnce) {
  Widget<DragRecorder>("stick", {0, 0, 300, 300});
  Widget("button", {900, 0, 300, 300});
  // A touch has no separate press event: the first TouchMove with a new id puts the finger down,
  // and later ones move it.
  scene.In().Push(Engine::InputEvent::TouchMove{1, {100, 100}});
  scene.Frame();
  scene.In().Push(Engine::InputEvent::TouchMove{2, {1000, 100}});
  scene.Frame();
  scene.In().Push(Engine::InputEvent::TouchMove{1, {200, 100}});
  scene.Frame();
  scene.In().Push(Engine::InputEvent::TouchEnd{2});
  scene.Frame();
  scene.In().Push(Engine::InputEvent::TouchEnd{1});
  scene.Frame();
  // Each touch keeps its own press and drag: the first is dragging when the second lifts, yet the
  // second still clicks because it never moved.
  EXPECT_EQ(Presses(log),
            (std::vector<std::string>{"stick down #1", "button down #2", "stick begin #1", "stick drag #1",
                                      "button up #2", "button click #2", "stick up #1", "stick end #1"}));
  // A touch hovers only while it is down.
  EXPECT_EQ(std::count(log.begin(), log.end(), "button enter #2"), 1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "button exit #2"), 1);
}

TEST_F(Routing, ATapWithinOneFrameIsAClick) {
  Widget("button", {0, 0, 100, 100});
  scene.In().Push(Engine::InputEvent::TouchMove{5, {50, 50}});
  scene.In().Push(Engine::InputEvent::TouchEnd{5});
  // Press and release are both queued before this frame, so a router looking only at the state at
  // the frame's end would miss the tap.
  scene.Frame();
  EXPECT_EQ(Presses(log), (std::vector<std::string>{"button down #5", "button up #5", "button click #5"}));
  scene.In().Push(Engine::InputEvent::PointerMove{{50, 50}});
  scene.In().Push(Engine::InputEvent::PointerButton{0, true});
  scene.In().Push(Engine::InputEvent::PointerButton{0, false});
  scene.Frame();
  // Three lines from the touch and three from the mouse, which goes down and up within one frame
  // as well.
  EXPECT_EQ(Presses(log).size(), 6u);
}

TEST_F(Routing, ATouchThatVanishesUnreportedIsReleased) {
  Widget("button", {0, 0, 100, 100});
  scene.In().Push(Engine::InputEvent::TouchMove{3, {50, 50}});
  scene.Frame();
  scene.In().Push(Engine::InputEvent::TouchEnd{3});  // the frame that reports it is skipped
  // This input frame opens and closes without the scene routing it, so the next routed frame finds
  // the touch gone with no end reported.
  scene.In().BeginFrame(0);
  scene.In().EndFrame();
  scene.Frame();
  // The router makes up the missing release, but a touch lost this way does not count as a click.
  EXPECT_EQ(Presses(log), (std::vector<std::string>{"button down #3", "button up #3"}));
}

TEST_F(Routing, InactiveDisabledAndDestroyedWidgetsHearNothing) {
  Recorder& inactive = Widget("inactive", {0, 0, 100, 100});
  inactive.GetGameObject().SetActive(false);
  Recorder& disabled = Widget("disabled", {200, 0, 100, 100});
  disabled.SetEnabled(false);
  scene.Click({50, 50});
  scene.Click({250, 50});
  EXPECT_TRUE(Presses(log).empty());

  Recorder& doomed = Widget("doomed", {400, 0, 100, 100});
  scene.MouseDown({450, 50});
  // The press is still held when its target goes, so the router must drop the target; the later
  // release has nobody to go to.
  scene.runtime.Destroy(doomed.GetGameObject());
  scene.Frame();
  scene.MouseUp({450, 50});
  EXPECT_EQ(Presses(log), (std::vector<std::string>{"doomed down"}));
}

TEST_F(Routing, AWidgetHiddenWhileHeldStillHearsTheRelease) {
  Recorder& held = Widget("held", {0, 0, 100, 100});
  scene.In().Push(Engine::InputEvent::TouchMove{1, {50, 50}});
  scene.Frame();
  held.GetGameObject().SetActive(false);
  scene.In().Push(Engine::InputEvent::TouchEnd{1});
  scene.Frame();
  // Hiding the widget does not end its press. The release still arrives so that it can reset its
  // pressed state, followed by the exit, but there is no click.
  EXPECT_EQ(log, (std::vector<std::string>{"held enter #1", "held down #1", "held up #1", "held exit #1"}));
}

TEST_F(Routing, AFailingHandlerIsLoggedAndRoutingGoesOn) {
  Widget("broken", {0, 0, 100, 100}).failOnDown = true;
  Widget("fine", {200, 0, 100, 100});
  Engine::LogCapture capture;
  // The touch on the broken widget is queued first, so its failure comes while the second press is
  // still waiting in the same frame.
  scene.In().Push(Engine::InputEvent::TouchMove{1, {50, 50}});
  scene.In().Push(Engine::InputEvent::TouchMove{2, {250, 50}});
  scene.Frame();
  // The message names the event, the widget and the exception's text.
  EXPECT_TRUE(capture.Contains("pointer down on broken failed: broken handler"));
  EXPECT_EQ(Presses(log), (std::vector<std::string>{"fine down #2"}));
}

// Keys and pad buttons bound to a widget press it as a pointer of their own.
struct Binding : Routing {
  Engine::UI::PressBinding& Bound(const std::string& name, Engine::UI::Rect r) {
    auto& binding = Widget(name, r).GetGameObject().AddComponent<Engine::UI::PressBinding>();
    // One key and one pad button share the binding, so tests can overlap the two and see when the
    // widget is let go.
    binding.Bind({Engine::KeyCode::Space}, {Engine::GamepadButton::A});
    return binding;
  }
  void Key(bool pressed) { scene.In().Push(Engine::InputEvent::Key{Engine::KeyCode::Space, pressed}); }
  void Pad(bool pressed) { scene.In().Push(Engine::InputEvent::PadButton{0, Engine::GamepadButton::A, pressed}); }
};

TEST_F(Binding, TheFirstBoundInputPressesTheWidgetTheLastReleaseClicksItAndATapDoesBoth) {
  Bound("button", {0, 0, 100, 100});
  Key(true);
  scene.Frame();
  Pad(true);
  scene.Frame();
  Key(false);
  scene.Frame();
  // The pad button went down while the key was held, which gave no second press, and it still
  // holds the widget after the key is released.
  EXPECT_EQ(log, (std::vector<std::string>{"button enter #-2", "button down #-2"}));
  Pad(false);
  scene.Frame();
  EXPECT_EQ(Presses(log), (std::vector<std::string>{"button down #-2", "button up #-2", "button click #-2"}));
  // The pointer of a bound press hovers only as long as it holds, so the exit comes last.
  EXPECT_EQ(log.back(), "button exit #-2");

  log.clear();
  Key(true);
  Key(false);
  scene.Frame();
  // The second press gets a fresh id, -3 after -2. Negative ids keep bound presses apart from the
  // touches used here.
  EXPECT_EQ(Presses(log), (std::vector<std::string>{"button down #-3", "button up #-3", "button click #-3"}));
}

TEST_F(Binding, ABoundPressOutlastsTouchesElsewhereAndLeavesTheKeyboardFocusWhereItWas) {
  Bound("button", {0, 0, 100, 100});
  Widget("other", {200, 0, 100, 100});
  auto& field = scene.Add<Engine::UI::InputField>("field", {400, 0, 100, 100});
  scene.Click({450, 50});
  // The click must have given the field focus, or the check after the key press would prove
  // nothing.
  ASSERT_EQ(scene.ui.Events().Focused(), &field);
  Key(true);
  scene.Frame();
  EXPECT_EQ(scene.ui.Events().Focused(), &field);
  scene.In().Push(Engine::InputEvent::TouchMove{1, {250, 50}});
  scene.In().Push(Engine::InputEvent::TouchEnd{1});
  scene.Frame();
  scene.Frame();
  // The button has no release in the log: the key is still down, and a whole touch elsewhere did
  // not end its press.
  EXPECT_EQ(Presses(log),
            (std::vector<std::string>{"button down #-2", "other down #1", "other up #1", "other click #1"}));
}

TEST_F(Binding, ABindingDestroyedWhileItHoldsLetsGoWithoutAClick) {
  Engine::UI::PressBinding& binding = Bound("button", {0, 0, 100, 100});
  Key(true);
  scene.Frame();
  // Only the binding is destroyed. The widget lives on and must hear a release, or it would stay
  // pressed with nothing left to let it go.
  scene.runtime.Destroy(binding);
  scene.Frame();
  EXPECT_EQ(Presses(log), (std::vector<std::string>{"button down #-2", "button up #-2"}));
}

TEST_F(Binding, AClickHandlerMayPressOtherWidgetsWhileItsReleaseIsUnderWay) {
  auto& button = scene.Add<Engine::UI::Button>("button", {0, 0, 100, 100});
  // Bound to the key alone; the pad button list is left out.
  button.GetGameObject().AddComponent<Engine::UI::PressBinding>().Bind({Engine::KeyCode::Space});
  Engine::GameObject& other = Widget("other", {200, 0, 100, 100}).GetGameObject();
  // Enough presses that the router's record of pointers grows while the release still runs.
  button.onClick.AddListener([&] {
    for (int i = 0; i < 64; ++i) scene.ui.Events().PressObject(other);
  });
  Key(true);
  Key(false);
  scene.Frame();
  // The button's own press has id -2, so the handler's first press takes -3. Finding it once shows
  // that the id was not given out again during the other 63 presses.
  EXPECT_EQ(std::count(log.begin(), log.end(), "other down #-3"), 1);
  EXPECT_EQ(
      std::count_if(log.begin(), log.end(), [](const std::string& line) { return line.starts_with("other down"); }),
      64);
}

}  // namespace
