/*
 * Runs a coroutine together with the chain of routines nested in it. Resume works down to the
 * innermost one first and hands its wait back up; when that one ends, the outer coroutine goes on
 * within the same call.
 */
#include "platform/core/time/Routine.h"

#include <utility>

namespace Engine {

Routine::Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle) handle.destroy();
    handle = std::exchange(other.handle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (handle) handle.destroy();
}

bool Routine::Done() const { return !handle || handle.done(); }

RoutineWait Routine::Resume() {
  if (Done()) return {};
  promise_type& promise = handle.promise();
  for (;;) {
    if (!promise.child.Done()) {
      RoutineWait nestedWait;
      try {
        nestedWait = promise.child.Resume();
      } catch (...) {
        // nestedWait still reads as ended here, so control falls through to the outer coroutine,
        // whose await_resume throws this at its co_yield.
        promise.childError = std::current_exception();
      }
      if (!nestedWait.IsEnded()) return nestedWait;
    }
    // Frees the ended routine's frame before the outer body runs on and perhaps yields another.
    promise.child = Routine();
    promise.wait = {};
    handle.resume();
    if (handle.done()) {
      if (promise.error) std::rethrow_exception(std::exchange(promise.error, nullptr));
      return {};
    }
    // A freshly yielded nested routine starts at once, in this same resumption.
    if (!std::exchange(promise.nestedYielded, false)) return promise.wait;
  }
}

std::suspend_always Routine::promise_type::yield_value(WaitFrame) {
  wait = {RoutineWait::Kind::Frame, 0.0f};
  return {};
}

std::suspend_always Routine::promise_type::yield_value(const WaitForSeconds& timed) {
  wait = {RoutineWait::Kind::Seconds, timed.Seconds()};
  return {};
}

Routine::promise_type::ChildAwaiter Routine::promise_type::yield_value(Routine&& nested) {
  child = std::move(nested);
  // Makes Resume loop round to the child instead of returning a wait; if the child is already
  // done, the outer coroutine simply continues.
  nestedYielded = true;
  return ChildAwaiter{this};
}

void Routine::promise_type::ChildAwaiter::await_resume() const {
  if (promise->childError) std::rethrow_exception(std::exchange(promise->childError, nullptr));
}

}  // namespace Engine
