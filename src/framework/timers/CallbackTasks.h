#pragma once

#include <deque>
#include <functional>

#include "platform/core/object/Component.h"

namespace PelkGame {

// A queue of actions run on the component's next frame update, oldest first. Actions queued while
// the queue runs (also by the running actions) run in the same pass. An action that throws ends the
// pass; the ones behind it run on the next frame.
class CallbackTasks : public Engine::Component {
 public:
  // The action must be callable.
  void RunInGameLoop(std::function<void()> action);
  // An action that queues `action` here each time it is called; once this component is destroyed
  // calling it does nothing.
  std::function<void()> RunInGameLoopAction(std::function<void()> action);

 protected:
  void Update() override;

 private:
  std::deque<std::function<void()>> tasks;
};

}  // namespace PelkGame
