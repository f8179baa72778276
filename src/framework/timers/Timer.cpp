/*
 * Start and Restar reset the state, and Update then moves the status on by at most one step per
 * call.
 */
#include "framework/timers/Timer.h"

#include <algorithm>

namespace PelkGame {

void Timer::Start(float target) {
  targetDuration = target;
  Restar();
}

void Timer::Restar() {
  passDuration = 0.0f;
  pause = false;
  updated = false;
  status = status_idle;
}

void Timer::Update(float frameDelta) {
  if (pause || status == status_completed_over) return;
  updated = true;
  // With a target of 1 and steps of 0.5, updates one and two report running, the third completed
  // and the fourth completed_over. A target of 0 leaves the status idle, so GetProgress relies on
  // updated there.
  if (passDuration < targetDuration) {
    passDuration += frameDelta;
    if (status == status_idle) status = status_running;
  } else if (status == status_running) {
    status = status_completed;
  } else if (status == status_completed) {
    status = status_completed_over;
  }
}

float Timer::GetProgress() const {
  if (targetDuration <= 0.0f) return updated ? 1.0f : 0.0f;
  return std::min(passDuration, targetDuration) / targetDuration;
}

}  // namespace PelkGame
