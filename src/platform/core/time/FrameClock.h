#pragma once

#include <cstdint>

namespace Engine {

// Game time and its steps. Each frame moves unscaled time by the frame time and game time by the
// frame time times the time scale. Fixed physics steps are counted from game time with an
// accumulator: whole steps are taken and the remainder is carried to the next frame.
class FrameClock {
 public:
  // The default length of one physics step, in seconds of game time.
  static constexpr float defaultFixedDeltaTime = 0.02f;
  // At most this many steps per frame, so one long hitch cannot make every later frame longer.
  static constexpr int default_max_fixed_steps = 8;

  // Seconds of game time since the start, as of the current frame.
  float Time() const { return static_cast<float>(time); }
  double TimeExact() const { return time; }
  // Game time the current frame took; inside a physics step, the step length.
  float DeltaTime() const { return inFixedStep ? fixedDeltaTime : deltaTime; }
  float UnscaledTime() const { return static_cast<float>(unscaledTime); }
  float UnscaledDeltaTime() const { return unscaledDeltaTime; }
  std::uint64_t FrameCount() const { return frameCount; }

  float TimeScale() const { return timeScale; }
  // Zero stops game time; a negative scale counts as zero.
  void SetTimeScale(float scale);

  float FixedDeltaTime() const { return fixedDeltaTime; }
  // A step length that is not above zero is refused and the current one kept.
  void SetFixedDeltaTime(float seconds);
  int MaxFixedStepsPerFrame() const { return maxFixedSteps; }
  void SetMaxFixedStepsPerFrame(int steps);
  // Game time not yet covered by a step, carried to the next frame.
  double FixedAccumulator() const { return accumulator; }
  bool InFixedStep() const { return inFixedStep; }

  // Starts a frame that took frameTime seconds (negative or not-a-number counts as zero) and
  // returns how many physics steps it owes.
  int BeginFrame(float frameTime);
  void SetInFixedStep(bool inside) { inFixedStep = inside; }

 private:
  double time = 0.0;
  double unscaledTime = 0.0;
  float deltaTime = 0.0f;
  float unscaledDeltaTime = 0.0f;
  float timeScale = 1.0f;
  std::uint64_t frameCount = 0;
  float fixedDeltaTime = defaultFixedDeltaTime;
  int maxFixedSteps = default_max_fixed_steps;
  double accumulator = 0.0;
  bool inFixedStep = false;
};

}  // namespace Engine
