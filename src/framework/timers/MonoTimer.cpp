/*
 * Drives a timer from the frame loop; pause is read only in Awake, so changing it later does not
 * reach the timer.
 */
#include "framework/timers/MonoTimer.h"

#include "platform/core/runtime/Runtime.h"

namespace PelkGame {

void MonoTimer::Awake() { timer.Pause(pause); }

void MonoTimer::Update() { timer.Update(GetRuntime().Time().DeltaTime()); }

}  // namespace PelkGame
