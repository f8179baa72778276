#pragma once

#include <cstdint>

namespace PelkGame {

// A frame-driven stopwatch towards a target duration. New timers are paused; Start runs them.
//
// Status after each Update: idle until an update advances it, running while the time passed was
// below the target when the update began, then completed for exactly one update, then
// completed_over for good. The comparison comes before the time is added, so the update in which
// the target is reached still reports running.
class Timer {
 public:
  static constexpr std::int32_t status_idle = 0;
  static constexpr std::int32_t status_running = 1;
  static constexpr std::int32_t status_completed = 2;
  static constexpr std::int32_t status_completed_over = 3;

  void SetTargetDuration(float duration) { targetDuration = duration; }
  void SetPassDuration(float duration) { passDuration = duration; }

  // Target, pass 0, running, idle.
  void Start(float target);
  // As Start, keeping the target.
  void Restar();
  void Pause(bool value) { pause = value; }
  bool IsPause() const { return pause; }

  // Advances the timer by one frame that took frameDelta seconds; does nothing while paused.
  void Update(float frameDelta);

  bool IsCoomplete() const { return targetDuration <= passDuration; }
  std::int32_t GetStatus() const { return status; }
  // Pass over target, at most 1. With a target of 0 or less: 0 until an update has run since the
  // start, 1 from then on.
  float GetProgress() const;

 private:
  float targetDuration = 0.0f;
  float passDuration = 0.0f;
  bool pause = true;
  bool updated = false;
  std::int32_t status = status_idle;
};

}  // namespace PelkGame
