#include "platform/sdl/DesktopLoop.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "XServer.h"
#include "XWindow.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/input/KeyCode.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/layout/Canvas.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "support/ScopedEnv.h"
#include "support/TempDir.h"

namespace {

using Engine::Sdl::DesktopLoop;
using Engine::Sdl::LaunchOptions;

// Keeps callbacks and frame times apart: pause, resume and quit go into the caller's vector in the
// order they arrive, while Update stores one unscaled time for each frame. A test can thus check
// the order of events and the number of frames independently.
class LifecycleRecorder : public Engine::Component {
 public:
  explicit LifecycleRecorder(std::vector<std::string>& calls) : calls(calls) {}

  // A reference to the fixture's vector, so the test reads the entries directly without going
  // through the component.
  std::vector<std::string>& calls;
  std::vector<float> frameTimes;

 protected:
  void Update() override { frameTimes.push_back(GetRuntime().Time().UnscaledDeltaTime()); }
  void OnApplicationPause(bool paused) override { calls.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { calls.push_back("quit"); }
};

// The recorder is added in the constructor's body, when all members exist, since it binds to
// calls, which is declared after runtime. The runtime owns the component, and recorder merely
// points at it.
class DesktopLoopTest : public ::testing::Test {
 protected:
  DesktopLoopTest() { recorder = &runtime.CreateObject("probe").AddComponent<LifecycleRecorder>(calls); }

  // Returns void because ASSERT_EQ can only be used in a void function. A failed push leaves this
  // helper but does not stop the calling test.
  static void Push(Uint32 type, Uint8 windowEvent = 0) {
    SDL_Event event{};
    event.type = type;
    event.window.event = windowEvent;
    // SDL_PushEvent answers 1 when the event was queued, 0 when a filter dropped it and a negative
    // number on error, so a dropped event counts as a failure too.
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  // Declared first, so the display is up before the other members are made and is taken down after
  // them.
  VexloTest::XServer server;
  // Selects SDL's dummy driver, so a loop can open its sound on a machine without a sound card.
  const VexloTest::ScopedEnv audioDriver{"SDL_AUDIODRIVER", "dummy"};
  Engine::Runtime runtime;
  std::vector<std::string> calls;
  LifecycleRecorder* recorder = nullptr;
};

TEST_F(DesktopLoopTest, TheLoopOwnsTheRuntimesSoundAndScreenshotsWhileItLives) {
  VexloTest::TempDir dir;
  // Lives outside the block below, so it can still be asked for its backend after the loop is
  // gone.
  Engine::AudioSystem audio(runtime);
  {
    DesktopLoop loop(runtime, LaunchOptions{});
    // The cast gives null for any other backend type, so this checks the kind of backend without
    // needing access to the loop's own object.
    EXPECT_NE(dynamic_cast<Engine::Sdl::MixerAudio*>(&audio.Backend()), nullptr);
    runtime.CaptureScreenshot(dir.File("during.png"));
    // The request went to the loop's capture instead of the default one. That is also why the
    // count after the block is 1 and not 2.
    EXPECT_TRUE(runtime.DefaultScreenCapture().Requests().empty());
  }
  EXPECT_EQ(&audio.Backend(), &audio.Headless());
  runtime.CaptureScreenshot(dir.File("after.png"));
  EXPECT_EQ(runtime.DefaultScreenCapture().Requests().size(), 1u);
}

TEST_F(DesktopLoopTest, FramesAreSteppedWithMeasuredTimesUntilTheCount) {
  LaunchOptions options;
  options.frames = 5;
  DesktopLoop loop(runtime, options);
  loop.Run();
  EXPECT_TRUE(runtime.HasQuit());
  EXPECT_EQ(calls.back(), "quit");
  ASSERT_EQ(recorder->frameTimes.size(), 5u);
  for (const float frameTime : recorder->frameTimes) {
    // The times are measured, so they have no exact expected value. They must be above zero and no
    // larger than the pacer's cap, however slow the machine is.
    EXPECT_GT(frameTime, 0.0f);
    EXPECT_LE(frameTime, Engine::Sdl::FramePacer::max_frame_time);
  }
  EXPECT_EQ(loop.MeasuredFigures().frames, 5);
}

// Spins for a while in one frame's step.
class SlowFrame : public Engine::Component {
 public:
  static constexpr int slow_frame = 3;
  static constexpr auto spin = std::chrono::milliseconds(40);

 protected:
  // The counter goes up before the comparison, so the third call is the slow one and the others
  // return at once. It waits on the steady clock, which changes of the system time do not affect,
  // and so takes at least 40 ms.
  void Update() override {
    if (++frame != slow_frame) return;
    const auto until = std::chrono::steady_clock::now() + spin;
    while (std::chrono::steady_clock::now() < until) {
    }
  }

 private:
  int frame = 0;
};

TEST_F(DesktopLoopTest, OneSlowStepShowsInTheMaximumAndTheLongestFrameNotInTheMedian) {
  runtime.CreateObject("slow").AddComponent<SlowFrame>();
  LaunchOptions options;
  // With seven frames and one slow one, the sorted step times have the slow one last and the
  // median in fourth place, so the median stays that of a quick frame.
  options.frames = 7;
  DesktopLoop loop(runtime, options);
  loop.Run();
  const Engine::FrameFigures figures = loop.MeasuredFigures();
  // Converted to milliseconds as a double, 40.0. The limits below are then 40 for the maximum and
  // the longest frame, under 20 for the median, and 40 / 7, about 5.7, for the average.
  const double spun = std::chrono::duration<double, std::milli>(SlowFrame::spin).count();
  EXPECT_GE(figures.ownMaxMilliseconds, spun);
  EXPECT_GE(figures.longestFrameMilliseconds, spun);
  EXPECT_LT(figures.ownMedianMilliseconds, spun / 2.0);
  EXPECT_LE(figures.ownMedianMilliseconds, figures.ownMaxMilliseconds);
  // The average carries a seventh of the slow step.
  EXPECT_GE(figures.ownMilliseconds, spun / 7.0);
}

TEST_F(DesktopLoopTest, MinimisingAndFocusLossPauseAndClosingQuitsBeforeTheNextFrame) {
  LaunchOptions options;
  // An upper bound only: if the quit event had no effect, the run would still end and the test
  // would fail instead of hanging.
  options.frames = 1000;
  DesktopLoop loop(runtime, options);
  // All six events are queued before Run, so they are taken in one go ahead of the first frame.
  // Minimising pauses, restoring resumes, losing the focus pauses again and the quit ends the run,
  // which gives the four recorded calls.
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);  // still minimised: stays paused
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
  Push(SDL_QUIT);
  Push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);  // after the quit: ignored
  loop.Run();
  EXPECT_EQ(calls, (std::vector<std::string>{"pause", "resume", "pause", "quit"}));
  // The quit is seen before the first step, so Update has not run even once.
  EXPECT_TRUE(recorder->frameTimes.empty());
}

TEST_F(DesktopLoopTest, F11TogglesFullscreen) {
  LaunchOptions options;
  options.frames = 2;
  DesktopLoop loop(runtime, options);
  // Fixes the starting state; without it the last check could pass for a window that opened
  // fullscreen.
  EXPECT_FALSE(loop.GetWindow().IsFullscreen());
  SDL_Event press{};
  press.type = SDL_KEYDOWN;
  press.key.keysym.sym = SDLK_F11;
  ASSERT_EQ(SDL_PushEvent(&press), 1) << SDL_GetError();
  loop.Run();
  EXPECT_TRUE(loop.GetWindow().IsFullscreen());
}

// Pushes a key as SDL would hand it over, with modifiers held.
void PushKey(SDL_Keycode key, bool down, Uint16 modifiers = KMOD_NONE) {
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.keysym.sym = key;
  // The modifiers travel inside the event, because pushing an event does not change SDL's own
  // keyboard state. Code that asked SDL_GetModState would not see them.
  event.key.keysym.mod = modifiers;
  ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

// Steps through a list of moves, each run once the one before has seen the window settle at the size it
// waits for; at the end it quits.
class WindowScript : public Engine::Component {
 public:
  // The action may be empty, as it is for a last step that only waits for its size.
  struct Step {
    Engine::Sdl::WindowSize awaited;
    std::function<void()> then;
  };

  // Takes references to the loop, the window, the interface and the marker, so all four have to
  // outlive the run. The step list is moved in.
  WindowScript(DesktopLoop& loop, VexloTest::XWindow& x, Engine::UI::UISystem& ui, Engine::UI::RectTransform& marker,
               std::vector<Step> steps)
      : loop(loop), x(x), ui(ui), marker(marker), steps(std::move(steps)) {}

  // The sizes settled at, in order, with what the layout and the drawn frame made of each.
  struct Seen {
    Engine::Sdl::WindowSize window;
    Engine::Vector2 screen;
    Engine::UI::Rect marker;
    int frameWidth = 0;
    int frameHeight = 0;
    bool markerDrawnInTheCorner = false;
  };
  std::vector<Seen> seen;

 protected:
  // Compares the size the X server reports with the one the layout uses, and counts frames in
  // which both equal the awaited size. After three in a row it reads the frame back, records it,
  // and runs the step's action.
  void Update() override {
    // Guards the index below for an Update that comes after the last step.
    if (next >= steps.size()) return;
    const VexloTest::XWindow::Extent extent = x.Size();
    const Engine::Sdl::WindowSize now{extent.width, extent.height};
    const Engine::Vector2 screen = ui.ScreenSize();
    const bool settled = now == steps[next].awaited && screen.x == static_cast<float>(now.width) &&
                         screen.y == static_cast<float>(now.height);
    // The frame drawn after the layout took the size is the one to read.
    settledFrames = settled ? settledFrames + 1 : 0;
    // One frame with a different size sets the count back to zero, so three consecutive settled
    // frames are needed before anything is read.
    if (settledFrames < 3) return;
    const Engine::Sdl::FrameImage frame = loop.GetRenderer().ReadFrame();
    Seen step{now, screen, marker.ScreenBounds(), frame.width, frame.height, false};
    // The pixel is looked up only when the frame has the window's size; otherwise the offset could
    // point outside the data. On a mismatch the flag stays false and the test reports it.
    if (frame.width == now.width && frame.height == now.height) {
      // Just inside the window's top right corner, from the bottom left.
      const std::uint8_t* pixel =
          &frame.rgba[(static_cast<std::size_t>(0) * frame.width + static_cast<std::size_t>(frame.width - 3)) * 4];
      // Rows start at the top, so row 0 is the window's upper edge. At 1280 wide the pixel is
      // number 1277, at byte 5108. The square is at least 30 pixels wide, so 3 pixels from the
      // edge is well inside it.
      step.markerDrawnInTheCorner = pixel[0] == 255 && pixel[1] == 0 && pixel[2] == 0;
    }
    seen.push_back(step);
    // The next step has to collect three settled frames of its own, even if it awaits the same
    // size.
    settledFrames = 0;
    // Runs after the record is stored, so a resize or key press cannot affect the frame just read.
    if (steps[next].then) steps[next].then();
    // Quitting here ends the run as soon as the script is done, long before the frame limit.
    if (++next == steps.size()) GetRuntime().Quit();
  }

 private:
  DesktopLoop& loop;
  VexloTest::XWindow& x;
  Engine::UI::UISystem& ui;
  Engine::UI::RectTransform& marker;
  std::vector<Step> steps;
  std::size_t next = 0;
  int settledFrames = 0;
};

TEST_F(DesktopLoopTest, AResizeThenF11TwiceLaysOutAndDrawsTheInterfaceForTheWindowAtEachStep) {
  Engine::UI::UISystem ui(runtime);
  Engine::GameObject& canvas = runtime.CreateObject("Canvas");
  canvas.AddComponent<Engine::UI::Canvas>();
  // A red square kept to the top right corner.
  Engine::GameObject& markerObject = canvas.CreateChild("marker");
  auto& marker = markerObject.AddComponent<Engine::UI::RectTransform>();
  // Both anchors and the pivot are at (1, 1), so the square's top right corner sits on the
  // canvas's and follows it at any size.
  marker.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
  marker.SetPivot({1.0f, 1.0f});
  marker.SetSizeDelta({40.0f, 40.0f});
  markerObject.AddComponent<Engine::UI::Image>().SetColor({1.0f, 0.0f, 0.0f});

  LaunchOptions options;
  options.frames = 600;  // a window that never settles gives up in the end
  options.windowSize = Engine::Sdl::WindowSize{1280, 720};
  DesktopLoop loop(runtime, options);
  std::vector<bool> toggled;
  loop.OnFullscreenKey([&toggled](bool fullscreen) { toggled.push_back(fullscreen); });
  // Made after the loop, which has opened the window by then. The steps depend on finding it, so
  // the check below stops the test if it is missing.
  VexloTest::XWindow x;
  ASSERT_TRUE(x.Found());
  // Sends a full press and release, so the second use is a new press and not a repeat of a key
  // still held.
  const auto f11 = [] {
    PushKey(SDLK_F11, true);
    PushKey(SDLK_F11, false);
  };
  // The steps are: open at 1280 x 720, shrink to 960 x 540, go fullscreen, where the size is 1280
  // x 720 again, and return to 960 x 540. The last step has no action.
  auto& script = runtime.CreateObject("script").AddComponent<WindowScript>(
      loop, x, ui, marker,
      std::vector<WindowScript::Step>{
          {{1280, 720}, [&x] { x.Resize(960, 540); }}, {{960, 540}, f11}, {{1280, 720}, f11}, {{960, 540}, nullptr}});
  loop.Run();

  ASSERT_EQ(script.seen.size(), 4u) << "the window never settled at the size a step waits for";
  for (const WindowScript::Seen& step : script.seen) {
    SCOPED_TRACE(std::to_string(step.window.width) + "x" + std::to_string(step.window.height));
    // One pixel a unit at 1280 x 720 and 0.75 at 960 x 540: the square keeps to the corner.
    const float scale = static_cast<float>(step.window.height) / 720.0f;
    // At 960 x 540 the square is 40 * 0.75 = 30 pixels, so its left edge is at 930 and its bottom
    // edge at 510. At 1280 x 720 they are at 1240 and 680.
    EXPECT_NEAR(step.marker.x, static_cast<float>(step.window.width) - 40.0f * scale, 1e-3f);
    EXPECT_NEAR(step.marker.y, static_cast<float>(step.window.height) - 40.0f * scale, 1e-3f);
    EXPECT_EQ(step.frameWidth, step.window.width);
    EXPECT_EQ(step.frameHeight, step.window.height);
    EXPECT_TRUE(step.markerDrawnInTheCorner);
  }
  EXPECT_FALSE(loop.GetWindow().IsFullscreen());
  // The windowed size has to survive the time in fullscreen: it is the size after the resize, not
  // the one the window opened with.
  EXPECT_EQ(loop.GetWindow().WindowedSize(), (Engine::Sdl::WindowSize{960, 540}));
  // The callback receives the new state: true on entering fullscreen, false on leaving.
  EXPECT_EQ(toggled, (std::vector<bool>{true, false}));
}

// What the game saw of Enter, frame by frame.
class EnterWatch : public Engine::Component {
 public:
  int downs = 0;

 protected:
  void Update() override { downs += GetRuntime().GetInput().GetKeyDown(Engine::KeyCode::Return) ? 1 : 0; }
};

TEST_F(DesktopLoopTest, AltEnterTogglesFullscreenAndItsEnterNeverReachesTheGame) {
  LaunchOptions options;
  options.frames = 3;
  DesktopLoop loop(runtime, options);
  auto& watch = runtime.CreateObject("watch").AddComponent<EnterWatch>();
  // Two Alt presses toggle fullscreen on and off again. The first Enter is released without Alt,
  // and the plain Enter at the end must still count, so the key may not stay blocked after a
  // toggle.
  PushKey(SDLK_RETURN, true, KMOD_LALT);
  PushKey(SDLK_RETURN, false);  // Alt let go first
  PushKey(SDLK_KP_ENTER, true, KMOD_RALT);
  PushKey(SDLK_KP_ENTER, false, KMOD_RALT);
  PushKey(SDLK_RETURN, true);
  loop.Run();
  EXPECT_FALSE(loop.GetWindow().IsFullscreen()) << "toggled twice";
  EXPECT_EQ(watch.downs, 1) << "only the plain Enter";
}

TEST_F(DesktopLoopTest, TheGameChangesFullscreenThroughTheRuntimesWindowWhileTheLoopLives) {
  {
    LaunchOptions options;
    options.frames = 1;
    DesktopLoop loop(runtime, options);
    // Run is not called here: the change has to reach the loop's window at once, without a frame
    // being stepped.
    runtime.GetWindow().SetFullscreen(true);
    EXPECT_TRUE(loop.GetWindow().IsFullscreen());
    EXPECT_TRUE(runtime.GetWindow().IsFullscreen());
    runtime.GetWindow().SetFullscreen(false);
    EXPECT_FALSE(loop.GetWindow().IsFullscreen());
  }
  EXPECT_EQ(&runtime.GetWindow(), &runtime.DefaultWindow()) << "the loop gone, the runtime's window is headless again";
}

// Anchored to a fraction of the screen, whatever its size and scale.
template <class T>
T& AddAnchored(Engine::GameObject& canvas, Engine::Vector2 min, Engine::Vector2 max) {
  Engine::GameObject& object = canvas.CreateChild("graphic");
  auto& rect = object.AddComponent<Engine::UI::RectTransform>();
  rect.SetAnchors(min, max);
  // With no extra size the rectangle is exactly its anchor box. Anchors from 0.5 to 1 on a 1280 x
  // 720 screen give the upper right 640 x 360 pixels.
  rect.SetSizeDelta({0.0f, 0.0f});
  return object.AddComponent<T>();
}

TEST_F(DesktopLoopTest, TheUserInterfaceIsDrawnOverTheSceneAtTheWindowsSizeWithTheLoopsFonts) {
  Engine::UI::UISystem ui(runtime);
  Engine::GameObject& canvas = runtime.CreateObject("Canvas");
  canvas.AddComponent<Engine::UI::Canvas>();
  AddAnchored<Engine::UI::Image>(canvas, {0.0f, 0.0f}, {0.25f, 0.25f}).SetColor({0.0f, 1.0f, 0.0f});
  auto& label = AddAnchored<Engine::UI::Text>(canvas, {0.5f, 0.5f}, {1.0f, 1.0f});
  label.SetText("Vexlo");
  label.SetFontSize(48);
  const float standInWidth = ui.Fonts().TextWidth("", 20, "Vexlo");
  // A size the window will not have, so the checks after Run show that the loop set the screen
  // size itself.
  ui.SetScreenSize({100.0f, 100.0f});
  {
    LaunchOptions options;
    options.frames = 3;
    DesktopLoop loop(runtime, options);
    loop.Run();
    int width = 0, height = 0;
    loop.GetWindow().PixelSize(width, height);
    EXPECT_EQ(ui.ScreenSize().x, static_cast<float>(width));
    EXPECT_EQ(ui.ScreenSize().y, static_cast<float>(height));
    EXPECT_NE(ui.Fonts().TextWidth("", 20, "Vexlo"), standInWidth);

    const Engine::Sdl::FrameImage frame = loop.GetRenderer().ReadFrame();
    // Stops the test on a mismatch, since the pixel lookup below relies on the frame's width.
    ASSERT_EQ(frame.width, width);
    // Turns a height counted from the bottom into a row counted from the top: in a 720-pixel
    // frame, 0 becomes row 719. Each pixel takes four bytes.
    const auto pixel = [&](int x, int yFromBottom) {
      return &frame.rgba[(static_cast<std::size_t>(frame.height - 1 - yFromBottom) * frame.width + x) * 4];
    };
    // The green image fills the lower left quarter of each side, so an eighth of each side is its
    // centre, away from any edge blending.
    const std::uint8_t* swatch = pixel(width / 8, height / 8);
    EXPECT_EQ(swatch[0], 0);
    EXPECT_EQ(swatch[1], 255);
    EXPECT_EQ(swatch[2], 0);
    int lit = 0;
    // Scans the label's box and counts nearly white pixels. The exact number depends on the font,
    // so the test asks only for more than 100.
    for (int y = height / 2; y < height; ++y) {
      for (int x = width / 2; x < width; ++x)
        lit += pixel(x, y)[0] > 200 && pixel(x, y)[1] > 200 && pixel(x, y)[2] > 200;
    }
    EXPECT_GT(lit, 100);
  }
  // The loop's fonts went with it; the system measures with its stand-in again.
  EXPECT_EQ(ui.Fonts().TextWidth("", 20, "Vexlo"), standInWidth);
}

}  // namespace
