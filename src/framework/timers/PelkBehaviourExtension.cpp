/*
 * Runs delayed calls and progress animations as coroutines. The starters move the callbacks into a
 * routine and give it to the host; the routine waits by yielding and then calls back through
 * SafeInvoke, which tolerates empty callbacks.
 */
#include "framework/timers/PelkBehaviourExtension.h"

#include <utility>

#include "platform/core/math/FloatMath.h"
#include "platform/core/runtime/Runtime.h"

namespace PelkGame {

using Engine::FloatMath;

Engine::RoutineHandle PelkBehaviourExtension::DelayInvoke(Engine::Component& host, Action action, float seconds) {
  return host.StartRoutine(RunAfterRoutine(std::move(action), seconds));
}

// The action is taken by value so that it lives in the coroutine frame during the wait; a
// reference could dangle by then.
Engine::Routine PelkBehaviourExtension::RunAfterRoutine(Action action, float seconds) {
  // Without a yield the body runs straight through to the action, which is why a zero delay
  // completes inside the starting call.
  if (!FloatMath::Approximately(seconds, 0.0f)) co_yield Engine::WaitForSeconds(seconds);
  SafeInvoke(action);
}

void PelkBehaviourExtension::SafeInvoke(Engine::Component& host, const Action& action) {
  static_cast<void>(host);
  SafeInvoke(action);
}

void PelkBehaviourExtension::SafeInvoke(const Action& action) {
  if (action) action();
}

void PelkBehaviourExtension::SafeStopRoutine(Engine::Component& host, Engine::RoutineHandle handle) {
  SafeStopRoutine1(host, handle);
}

void PelkBehaviourExtension::SafeStopRoutine1(Engine::Component& host, Engine::RoutineHandle handle) {
  if (handle) host.StopRoutine(handle);
}

Engine::RoutineHandle PelkBehaviourExtension::DoAnimation(Engine::Component& host, float duration,
                                                          ProgressAction onUpdate, Action onComplete) {
  return host.StartRoutine(DoAnimationRoutine(host, duration, std::move(onUpdate), std::move(onComplete)));
}

Engine::Routine PelkBehaviourExtension::DoAnimationRoutine(Engine::Component& host, float duration,
                                                           ProgressAction onUpdate, Action onComplete) {
  if (!FloatMath::Approximately(duration, 0.0f)) {
    const Engine::FrameClock& clock = host.GetRuntime().Time();
    const float start = clock.Time();
    // Elapsed time is measured from start, not summed per frame, so rounding errors do not build
    // up. With duration 2, a frame 0.5 seconds in reports 0.25. A negative duration never enters
    // the loop and goes straight to completion.
    for (float elapsed = 0.0f; elapsed < duration; elapsed = clock.Time() - start) {
      SafeInvoke<float>(onUpdate, elapsed / duration);
      co_yield Engine::WaitFrame{};
    }
  }
  // The loop exits before reporting an elapsed time at or past the duration, so 2.1 of 2 seconds
  // becomes exactly 1 here, not 1.05.
  SafeInvoke<float>(onUpdate, 1.0f);
  SafeInvoke(onComplete);
}

void PelkBehaviourExtension::DestroyEx(Engine::Component& host, Engine::GameObject& object) {
  host.GetRuntime().Destroy(object);
}

}  // namespace PelkGame
