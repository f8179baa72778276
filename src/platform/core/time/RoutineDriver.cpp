/*
 * Steps one routine by adding up frame times until its wait is over.
 */
#include "platform/core/time/RoutineDriver.h"

#include <utility>

namespace Engine {

RoutineDriver::RoutineDriver(Routine routine) : routine(std::move(routine)) { ResumeNow(); }

void RoutineDriver::Step(float deltaTime) {
  if (!IsRunning()) return;
  if (wait.kind == RoutineWait::Kind::Seconds) {
    waited += deltaTime;
    if (waited < wait.seconds) return;
  }
  ResumeNow();
}

void RoutineDriver::RunToEnd() {
  while (IsRunning()) ResumeNow();
}

void RoutineDriver::ResumeNow() {
  ++resumptions;
  // Time beyond the wait is dropped: a 0.5 second wait stepped by 0.3 ends at 0.6, and the next
  // starts from zero.
  waited = 0.0f;
  wait = routine.Resume();
}

}  // namespace Engine
