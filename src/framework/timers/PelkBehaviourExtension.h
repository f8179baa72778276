#pragma once

#include <functional>
#include <type_traits>

#include "platform/core/object/Component.h"
#include "platform/core/time/Routine.h"
#include "platform/core/time/RoutineHandle.h"

namespace Engine {
class GameObject;
}

namespace PelkGame {

// Deferred and guarded calls on behalf of a host component. Routines started here are hosted by
// the host: they end with it, and a routine stopped or ended that way never calls its action.
// Waits count game time, which the time scale slows down or speeds up.
class PelkBehaviourExtension {
 public:
  using Action = std::function<void()>;
  using ProgressAction = std::function<void(float)>;

  // Calls the action after `seconds` of game time. With 0 seconds (approximately) it runs before
  // this returns, and the handle names a routine that has already ended.
  static Engine::RoutineHandle DelayInvoke(Engine::Component& host, Action action, float seconds);
  static Engine::Routine RunAfterRoutine(Action action, float seconds);

  // Empty actions are skipped.
  static void SafeInvoke(Engine::Component& host, const Action& action);
  static void SafeInvoke(const Action& action);
  template <class T>
  static void SafeInvoke(Engine::Component& host, const std::function<void(std::type_identity_t<T>)>& action, T t) {
    static_cast<void>(host);
    SafeInvoke<T>(action, t);
  }
  template <class T>
  static void SafeInvoke(const std::function<void(std::type_identity_t<T>)>& action, T t) {
    if (action) action(t);
  }

  // An empty handle is ignored.
  static void SafeStopRoutine(Engine::Component& host, Engine::RoutineHandle handle);
  static void SafeStopRoutine1(Engine::Component& host, Engine::RoutineHandle handle);

  // Drives a progress from 0 to 1 over `duration` seconds of game time: onUpdate(0) in the frame it
  // starts, values below 1 once per frame after it, then onUpdate(1) and onComplete in the same
  // frame. A zero duration calls only onUpdate(1) and onComplete, at once. Either may be empty.
  static Engine::RoutineHandle DoAnimation(Engine::Component& host, float duration, ProgressAction onUpdate,
                                           Action onComplete);
  // Reads the frame time from the host's runtime.
  static Engine::Routine DoAnimationRoutine(Engine::Component& host, float duration, ProgressAction onUpdate,
                                            Action onComplete);

  // Destroys the object at the end of the frame.
  static void DestroyEx(Engine::Component& host, Engine::GameObject& object);
};

}  // namespace PelkGame
