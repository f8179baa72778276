#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/runtime/FrameFigures.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/InputFeed.h"
#include "platform/sdl/LaunchOptions.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/PngScreenCapture.h"
#include "platform/sdl/Window.h"
#include "platform/sdl/gl/Renderer.h"
#include "platform/sdl/gl/UiPass.h"

struct SDL_KeyboardEvent;

namespace Engine::Sdl {

// The game on the desktop: a window, its renderer, sound and input around a runtime, and the
// frame loop that drives them. While it lives, the runtime's audio, screen capture and window are
// its own.
//
// One frame: window and input events (closing the window quits the runtime at once, minimising
// or losing focus pauses the app, F11 or Alt+Enter toggles fullscreen, and neither key reaches the
// game); the user interface told the window's size as the events left it; the runtime's step with
// the measured frame time; drawing; screenshots asked for in that frame; showing the frame; then a
// wait that keeps to the frame cap when the display does not pace frames.
class DesktopLoop {
 public:
  // Frames per second when vsync is off or the driver cannot wait for the display.
  static constexpr double frame_cap = 60.0;

  // The window opens as `window` asks, but with the options' vsync, and at the options' window size
  // (not filling the display) when they give one. Throws std::runtime_error when no window can be
  // opened or the bundled font is missing.
  DesktopLoop(Runtime& runtime, const LaunchOptions& options, WindowSettings window = {});
  // Hands the runtime back its headless audio and screen capture.
  ~DesktopLoop();
  DesktopLoop(const DesktopLoop&) = delete;
  DesktopLoop& operator=(const DesktopLoop&) = delete;

  const Window& GetWindow() const { return window; }
  // Told each time F11 or Alt+Enter changed the window to or from filling the display, with
  // whether it fills it now, so the game can keep the player's choice.
  void OnFullscreenKey(std::function<void(bool fullscreen)> listener) { fullscreenKey = std::move(listener); }
  Renderer& GetRenderer() { return renderer; }
  InputFeed& GetInputFeed() { return inputFeed; }

  // Runs frames until the runtime has quit: the window was closed, the game quit, or the options'
  // frame count or screenshot frame was reached.
  void Run();
  FrameFigures MeasuredFigures() const;
  // Whether a screenshot asked for could not be saved.
  bool ScreenshotFailed() const { return capture.AnyFailed(); }

 private:
  void HandleEvents();
  // Whether the key event is the window's own (F11, Alt+Enter), kept from the game.
  bool HandleWindowKey(const SDL_KeyboardEvent& key);
  void RunFrame();

  Runtime& runtime;
  LaunchOptions options;
  Window window;
  Renderer renderer;
  UiPass ui;
  MixerAudio audio;
  InputFeed inputFeed;
  PngScreenCapture capture;
  FramePacer pacer;
  bool minimised = false;
  // Enter went down as Alt+Enter: its release is the window's too.
  bool enterTaken = false;
  std::function<void(bool)> fullscreenKey;
  int frame = 0;
  double firstFrameStart = 0.0;
  double lastFrameStart = 0.0;
  double stepSeconds = 0.0;
  double drawSeconds = 0.0;
  double buildMilliseconds = 0.0;
  double longestFrame = 0.0;
  // Our own CPU time of each frame, in milliseconds.
  std::vector<float> ownTimes;
  int drawCalls = 0;
};

}  // namespace Engine::Sdl
