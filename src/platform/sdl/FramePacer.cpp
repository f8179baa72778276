/*
 * Measures both the frame time and the wait from one stored frame start, so time spent waiting
 * counts towards the next frame.
 */
#include "platform/sdl/FramePacer.h"

#include <algorithm>

namespace Engine::Sdl {

FramePacer::FramePacer(double framesPerSecondCap)
    : minimumInterval(framesPerSecondCap > 0.0 ? 1.0 / framesPerSecondCap : 0.0) {}

float FramePacer::BeginFrame(double now) {
  const bool first = !started;
  const double elapsed = now - frameStart;
  started = true;
  frameStart = now;
  if (first) return first_frame_time;
  return std::clamp(static_cast<float>(elapsed), 0.0f, max_frame_time);
}

double FramePacer::WaitBeforeNextFrame(double now) const {
  if (!started) return 0.0;
  // With a cap of 50 the interval is 0.02 s: 0.005 s into a frame leaves 0.015 s, a late frame 0.
  return std::max(0.0, frameStart + minimumInterval - now);
}

}  // namespace Engine::Sdl
