/*
 * Collects actions in a deque that Update drains; there is no lock, so queue only from the thread
 * that runs Update.
 */
#include "framework/timers/CallbackTasks.h"

#include <utility>

#include "platform/core/object/Handle.h"

namespace PelkGame {

void CallbackTasks::RunInGameLoop(std::function<void()> action) { tasks.push_back(std::move(action)); }

std::function<void()> CallbackTasks::RunInGameLoopAction(std::function<void()> action) {
  return [self = Engine::Handle<CallbackTasks>(*this), action = std::move(action)] {
    if (CallbackTasks* live = self.Get()) live->RunInGameLoop(action);
  };
}

void CallbackTasks::Update() {
  while (!tasks.empty()) {
    // Moved out and popped before the call, so an action that throws is not run again and one that
    // queues more can change the deque.
    const std::function<void()> action = std::move(tasks.front());
    tasks.pop_front();
    action();
  }
}

}  // namespace PelkGame
