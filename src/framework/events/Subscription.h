#pragma once

#include <utility>

#include "framework/events/EventCentre.h"
#include "framework/events/Listener.h"

namespace PelkGame::Framework {

// One listener subscribed on the process-wide event centre until Cancel or the end of the
// subscription's life, whichever comes first; a component subscribes when it starts and cancels
// when it is destroyed.
template <EventRecord T>
class Subscription {
 public:
  Subscription() = default;
  ~Subscription() { Cancel(); }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;

  // Replaces the listener subscribed before, if any.
  void Subscribe(Listener<T> listener) {
    Cancel();
    subscribed = std::move(listener);
    EventCentre::Instance().AddListener(subscribed);
    active = true;
  }
  void Cancel() {
    if (!active) return;
    active = false;
    EventCentre::Instance().RemoveListener(subscribed);
  }
  bool IsActive() const { return active; }

 private:
  Listener<T> subscribed;
  bool active = false;
};

}  // namespace PelkGame::Framework
