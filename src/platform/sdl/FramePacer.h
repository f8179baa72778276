#pragma once

namespace Engine::Sdl {

// Turns the wall clock into the frame times the runtime is stepped with, and says how long to
// wait so that frames keep to a cap when the display does not pace them. Times in seconds.
class FramePacer {
 public:
  // The first frame has no previous one to measure from.
  static constexpr float first_frame_time = 1.0f / 60.0f;
  // A longer gap (a hitch, a dragged window, a debugger stop) counts as this much, so the game
  // does not jump ahead.
  static constexpr float max_frame_time = 0.1f;

  // framesPerSecondCap 0: no cap.
  explicit FramePacer(double framesPerSecondCap);

  // Called at the start of each frame with the clock's time: the frame time to step with.
  float BeginFrame(double now);
  // How long to wait, at time now, before the next frame may begin.
  double WaitBeforeNextFrame(double now) const;

 private:
  double minimumInterval;
  double frameStart = 0.0;
  bool started = false;
};

}  // namespace Engine::Sdl
