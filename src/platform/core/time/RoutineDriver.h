#pragma once

#include "platform/core/time/Routine.h"

namespace Engine {

// Drives one routine outside a scene: frame by frame with a chosen frame time, or flat out.
// Failures thrown by the routine reach the caller of the call that resumed it.
class RoutineDriver {
 public:
  // Starts the routine: its first step runs at once, inside this constructor.
  explicit RoutineDriver(Routine routine);

  bool IsRunning() const { return !routine.Done(); }

  // One frame that advances game time by deltaTime: resumes the routine when its wait is over
  // (a frame wait is always over; a timed wait once the frames since it began add up to it).
  void Step(float deltaTime);

  // Resumes until the routine ends, treating every wait as over at once.
  void RunToEnd();

  // How many times the routine has been resumed, the start included.
  int Resumptions() const { return resumptions; }

 private:
  void ResumeNow();

  Routine routine;
  RoutineWait wait;
  float waited = 0.0f;
  int resumptions = 0;
};

}  // namespace Engine
