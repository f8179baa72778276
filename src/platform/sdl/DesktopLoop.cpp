/*
 * Runs a game frame by frame on an SDL window: polls events, steps the runtime, draws scene and
 * interface, and keeps timings. Run alternates HandleEvents and RunFrame until the runtime has
 * quit, then logs what MeasuredFigures works out from the sums RunFrame gathered. The constructor
 * lends the loop's audio, capture and window to the runtime, and the destructor takes them back
 * while they still exist. HandleEvents sets the minimised flag, which RunFrame reads to skip
 * drawing and Run reads to keep the loop from spinning.
 */
#include "platform/sdl/DesktopLoop.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <utility>

#include "platform/audio/AudioSystem.h"
#include "platform/core/io/Log.h"
#include "platform/core/math/Vector2.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/UISystem.h"

namespace Engine::Sdl {

namespace {

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

WindowSettings SettingsFor(const LaunchOptions& options, WindowSettings settings) {
  settings.vsync = options.vsync;
  if (options.windowSize) {
    settings.size = *options.windowSize;
    settings.fullscreen = false;
  }
  return settings;
}

}  // namespace

// Members are built in the order the header declares them, and later ones need earlier ones: the
// renderer and ui ask the window for its dialect, the capture takes the renderer, and the pacer
// asks whether the window has vsync. With vsync the cap passed is 0, which means none.
DesktopLoop::DesktopLoop(Runtime& runtime, const LaunchOptions& options, WindowSettings windowSettings)
    : runtime(runtime),
      options(options),
      window(SettingsFor(options, std::move(windowSettings))),
      renderer(window.Dialect()),
      ui(window.Dialect()),
      inputFeed(runtime.GetInput()),
      capture(renderer),
      pacer(window.HasVsync() ? 0.0 : frame_cap) {
  // Ten minutes at 60 Hz before the list grows.
  ownTimes.reserve(36000);
  if (auto* system = runtime.FindSystem<AudioSystem>()) system->Use(audio);
  runtime.UseScreenCapture(capture);
  runtime.UseWindow(window);
}

// The body runs before any member is destroyed, so the window, audio and capture are still alive
// while the runtime is moved off them.
DesktopLoop::~DesktopLoop() {
  if (auto* system = runtime.FindSystem<UI::UISystem>()) ui.Release(*system);
  // Only our own backend is replaced; one that was set by someone else in the meantime stays in
  // use.
  if (auto* system = runtime.FindSystem<AudioSystem>(); system && &system->Backend() == &audio) {
    system->Use(system->Headless());
  }
  runtime.UseScreenCapture(runtime.DefaultScreenCapture());
  runtime.UseWindow(runtime.DefaultWindow());
}

void DesktopLoop::Run() {
  while (!runtime.HasQuit()) {
    HandleEvents();
    if (runtime.HasQuit()) break;
    RunFrame();
    double wait = pacer.WaitBeforeNextFrame(Now());
    // A minimised window is not shown, so vsync no longer paces the loop.
    if (minimised) wait = std::max(wait, 1.0 / frame_cap);
    // Rounded down to whole milliseconds: 1/60 s is 0.01667 s, so the sleep is 16 ms.
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
  }
  const FrameFigures figures = MeasuredFigures();
  if (figures.frames > 0) {
    char line[320];
    std::snprintf(
        line, sizeof line,
        "%d frames: %.2f ms a frame (%.1f fps), longest %.1f ms, step %.3f ms, drawing %.3f ms, own CPU %.3f ms "
        "(median %.3f, max %.3f), %d draw calls",
        figures.frames, figures.frameMilliseconds,
        figures.frameMilliseconds > 0.0 ? 1000.0 / figures.frameMilliseconds : 0.0, figures.longestFrameMilliseconds,
        figures.stepMilliseconds, figures.drawMilliseconds, figures.ownMilliseconds, figures.ownMedianMilliseconds,
        figures.ownMaxMilliseconds, figures.drawCalls);
    Log::Info(line);
  }
}

void DesktopLoop::HandleEvents() {
  const auto measure = [this] {
    int pointWidth = 0, pointHeight = 0, pixelWidth = 0, pixelHeight = 0;
    window.PointSize(pointWidth, pointHeight);
    window.PixelSize(pixelWidth, pixelHeight);
    inputFeed.SetScreen(pointWidth, pointHeight, pixelWidth, pixelHeight);
    return Vector2{static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
  };
  measure();

  SDL_Event event;
  // Nothing reaches a runtime that has quit: its quit calls were the last.
  while (!runtime.HasQuit() && SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT: runtime.Quit(); break;
      case SDL_WINDOWEVENT:
        switch (event.window.event) {
          case SDL_WINDOWEVENT_MINIMIZED:
            minimised = true;
            runtime.SetApplicationPaused(true);
            break;
          case SDL_WINDOWEVENT_FOCUS_LOST: runtime.SetApplicationPaused(true); break;
          case SDL_WINDOWEVENT_RESTORED:
            minimised = false;
            runtime.SetApplicationPaused(false);
            break;
          case SDL_WINDOWEVENT_FOCUS_GAINED:
            // Focus gained while still minimised does not end the pause; the restore event does.
            if (!minimised) runtime.SetApplicationPaused(false);
            break;
          case SDL_WINDOWEVENT_SIZE_CHANGED:
            window.OnSizeChanged();
            // Later events of this frame are in the new size's pixels.
            measure();
            break;
          default: break;
        }
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        if (!HandleWindowKey(event.key)) inputFeed.Handle(event);
        break;
      default: inputFeed.Handle(event); break;
    }
  }
  // The layout of this frame is made for the window as it is now, after a resize or a change to or
  // from fullscreen in these events, not as it was when the frame began.
  const Vector2 screen = measure();
  if (auto* system = runtime.FindSystem<UI::UISystem>()) system->SetScreenSize(screen);
}

bool DesktopLoop::HandleWindowKey(const SDL_KeyboardEvent& key) {
  const bool down = key.type == SDL_KEYDOWN;
  const bool enter = key.keysym.sym == SDLK_RETURN || key.keysym.sym == SDLK_KP_ENTER;
  // Alt may be let go before Enter, and then the release no longer looks like Alt+Enter. The flag
  // set on the press catches it. This test must come before the Alt test, else the game would get
  // a release whose press it never saw.
  if (enter && !down && enterTaken) {
    enterTaken = false;
    return true;
  }
  const bool toggle = key.keysym.sym == SDLK_F11 || (enter && (key.keysym.mod & KMOD_ALT) != 0);
  if (!toggle) return false;
  // A held key repeats its down event. Only the first toggles, but repeats and the release still
  // count as the window's own.
  if (down && key.repeat == 0) {
    const bool was = window.IsFullscreen();
    window.ToggleFullscreen();
    if (fullscreenKey && window.IsFullscreen() != was) fullscreenKey(window.IsFullscreen());
  }
  if (enter && down) enterTaken = true;
  return true;
}

void DesktopLoop::RunFrame() {
  const double start = Now();
  const float paced = pacer.BeginFrame(start);
  // The pacer's BeginFrame has run even when a fixed frame time is set, so its waiting still
  // counts from this frame's start.
  const float frameTime = options.frameTime.value_or(paced);
  ++frame;
  if (frame == 1) firstFrameStart = start;
  if (frame > 1) longestFrame = std::max(longestFrame, start - lastFrameStart);
  lastFrameStart = start;
  capture.BeginFrame();
  // Asked for before the step, so the request is already pending when the drawing test below
  // looks, and a minimised window still draws this frame.
  if (options.screenshotFrame == frame) runtime.CaptureScreenshot(options.screenshotFile);

  runtime.Step(frameTime);
  const double stepped = Now();

  // A minimised window has nothing to show; screenshots still need a frame.
  if (!minimised || capture.HasPending()) {
    int pixelWidth = 0, pixelHeight = 0;
    window.PixelSize(pixelWidth, pixelHeight);
    const RenderWorld* world = runtime.FindSystem<RenderWorld>();
    if (world) renderer.SetAntialiasing(world->GetAntialiasing());
    if (const Camera* camera = world ? world->MainCamera() : nullptr) renderer.SetBackground(*camera);
    renderer.BeginFrame(pixelWidth, pixelHeight);
    // Reset only when a frame is drawn, so while minimised the figures keep the last drawn frame's
    // count.
    drawCalls = 0;
    double built = 0.0;
    if (world) {
      renderer.DrawScene(*world);
      built = renderer.Scene().BuildMilliseconds();
      buildMilliseconds += built;
      drawCalls += renderer.Scene().DrawCalls();
    }
    // The user interface goes over everything the scene drew.
    if (auto* system = runtime.FindSystem<UI::UISystem>()) {
      ui.Draw(*system);
      drawCalls += ui.LastDrawCalls();
    }
    renderer.EndFrame();
    window.Present();
    // The step plus building the draw lists, without the rest of the drawing: a 2.0 ms step and a
    // 0.5 ms build store 2.5. Frames that are not drawn add no entry.
    ownTimes.push_back(static_cast<float>((stepped - start) * 1000.0 + built));
  }
  capture.WritePending();
  stepSeconds += stepped - start;
  // This span includes Present, which may block for the display under vsync, so it is not pure CPU
  // time.
  drawSeconds += Now() - stepped;

  // Comes last, so the final frame has been drawn and its screenshot handled before the loop ends.
  if (options.screenshotFrame == frame || options.frames == frame) runtime.Quit();
}

FrameFigures DesktopLoop::MeasuredFigures() const {
  FrameFigures figures;
  figures.frames = frame;
  if (frame == 0) return figures;
  figures.stepMilliseconds = stepSeconds * 1000.0 / frame;
  figures.drawMilliseconds = drawSeconds * 1000.0 / frame;
  figures.ownMilliseconds = figures.stepMilliseconds + buildMilliseconds / frame;
  figures.drawCalls = drawCalls;
  // The starts of N frames bound N - 1 intervals: 61 frames whose starts span 1.0 s give 1000 / 60
  // = 16.67 ms.
  if (frame > 1) figures.frameMilliseconds = (lastFrameStart - firstFrameStart) * 1000.0 / (frame - 1);
  figures.longestFrameMilliseconds = longestFrame * 1000.0;
  if (!ownTimes.empty()) {
    // nth_element reorders its range, so it works on a copy. The whole history is copied on each
    // call, which costs more the longer the run.
    std::vector<float> sorted = ownTimes;
    // Index size / 2 is the third smallest of 5 times, and of 4 times the upper of the two middle
    // ones; they are not averaged.
    const auto middle = sorted.begin() + static_cast<std::ptrdiff_t>(sorted.size() / 2);
    std::nth_element(sorted.begin(), middle, sorted.end());
    figures.ownMedianMilliseconds = *middle;
    figures.ownMaxMilliseconds = *std::max_element(ownTimes.begin(), ownTimes.end());
  }
  return figures;
}

}  // namespace Engine::Sdl
