#pragma once

#include <string>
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

namespace Engine::Sdl {

// The game on the desktop: a window, its renderer, sound and input around a runtime, and the
// frame loop that drives them. While it lives, the runtime's audio, screen capture and window are
// its own.
//
// One frame: window and input events (closing the window quits the runtime at once, minimising
// or losing focus pauses the app, F11 toggles fullscreen); the runtime's step with the measured
// frame time; drawing; screenshots asked for in that frame; showing the frame; then a wait that
// keeps to the frame cap when the display does not pace frames.
class DesktopLoop {
 public:
  // Frames per second when vsync is off or the driver cannot wait for the display.
  static constexpr double frame_cap = 60.0;

  // Throws std::runtime_error when no window can be opened or the bundled font is missing.
  DesktopLoop(Runtime& runtime, const LaunchOptions& options, const std::string& title = WindowSettings{}.title);
  // Hands the runtime back its headless audio and screen capture.
  ~DesktopLoop();
  DesktopLoop(const DesktopLoop&) = delete;
  DesktopLoop& operator=(const DesktopLoop&) = delete;

  const Window& GetWindow() const { return window; }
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
