#pragma once

#include <coroutine>
#include <exception>

namespace Engine {

// Yielded to resume on the next frame.
struct WaitFrame {};

// Yielded to resume once this much game time has passed. It only holds the duration, so one object
// may be yielded again and again, by any number of routines at once.
class WaitForSeconds {
 public:
  explicit WaitForSeconds(float seconds) : seconds(seconds) {}
  float Seconds() const { return seconds; }

 private:
  float seconds;
};

// What a routine is suspended on after a resumption.
struct RoutineWait {
  enum class Kind { None, Frame, Seconds };
  Kind kind = Kind::None;
  float seconds = 0.0f;

  bool IsEnded() const { return kind == Kind::None; }
};

// A routine: a coroutine that the engine resumes once per frame or after a timed wait. Its body may
//   co_yield WaitFrame{};            resume on the next frame
//   co_yield someWaitForSeconds;     resume after that much game time
//   co_yield OtherRoutine(...);      run the nested routine to its end first
// Creating a routine runs nothing; whoever starts it resumes it at once, which runs its first step.
// A nested routine starts within the same resumption and, once it ends, the outer routine continues
// within the resumption that ended it. A failure thrown inside a nested routine surfaces at the
// outer routine's co_yield; one that no routine catches leaves Resume.
// Move-only; destroying it destroys the coroutine frame with everything it captured.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& other) noexcept;
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  // True for an empty routine and one that has run to its end.
  bool Done() const;

  // Runs until the routine (or the innermost nested routine) waits again, or ends.
  // On a routine that is already done it does nothing and reports the end.
  RoutineWait Resume();

 private:
  explicit Routine(Handle handle) : handle(handle) {}
  Handle handle;
};

struct Routine::promise_type {
  RoutineWait wait;
  Routine child;
  bool nestedYielded = false;
  std::exception_ptr error;
  std::exception_ptr childError;

  struct ChildAwaiter {
    promise_type* promise;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const;
  };

  Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  std::suspend_always final_suspend() noexcept { return {}; }
  void return_void() {}
  void unhandled_exception() { error = std::current_exception(); }

  std::suspend_always yield_value(WaitFrame);
  std::suspend_always yield_value(const WaitForSeconds& wait);
  ChildAwaiter yield_value(Routine&& nested);
};

}  // namespace Engine
