/*
 * Turns the length of each frame into game time and a count of physics steps, with the remainder
 * kept in the accumulator between calls.
 */
#include "platform/core/time/FrameClock.h"

#include <cmath>

#include "platform/core/io/Log.h"

namespace Engine {

void FrameClock::SetTimeScale(float scale) { timeScale = scale > 0.0f ? scale : 0.0f; }

void FrameClock::SetFixedDeltaTime(float seconds) {
  // Written as a negation so that not-a-number is refused too.
  if (!(seconds > 0.0f)) {
    Log::Warning("A physics step must be longer than zero; keeping the current one");
    return;
  }
  fixedDeltaTime = seconds;
}

void FrameClock::SetMaxFixedStepsPerFrame(int steps) { maxFixedSteps = steps > 1 ? steps : 1; }

int FrameClock::BeginFrame(float frameTime) {
  const float frame = frameTime > 0.0f ? frameTime : 0.0f;
  ++frameCount;
  unscaledDeltaTime = frame;
  deltaTime = frame * timeScale;
  unscaledTime += frame;
  time += deltaTime;

  accumulator += deltaTime;
  int steps = 0;
  // With a step of 0.02, a frame of 0.05 at scale 1 gives two steps and leaves about 0.01 for the
  // next frame.
  while (accumulator >= fixedDeltaTime && steps < maxFixedSteps) {
    accumulator -= fixedDeltaTime;
    ++steps;
  }
  // Past the cap, whole steps are dropped rather than owed to later frames.
  if (accumulator >= fixedDeltaTime) accumulator = std::fmod(accumulator, static_cast<double>(fixedDeltaTime));
  return steps;
}

}  // namespace Engine
