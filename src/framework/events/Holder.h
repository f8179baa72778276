#pragma once

#include <any>
#include <functional>
#include <typeinfo>
#include <utility>

#include "framework/events/EventArgs.h"
#include "framework/events/Listener.h"

namespace PelkGame::Framework {

// One subscription: the listener as the subscriber gave it (kept to recognise it on removal) and
// the wrapper that dispatch calls, built once so that a dispatch allocates nothing.
class Holder {
 public:
  using Wrapper = std::function<void(const EventArgs*)>;

  template <EventRecord T>
  void Setup(Listener<T> listener) {
    ex = CreateListener<T>(listener);
    raw = std::move(listener);
  }

  // A wrapper that hands its record on as a T; a record that is not a T throws std::bad_cast.
  template <EventRecord T>
  static Wrapper CreateListener(Listener<T> listener) {
    return [listener = std::move(listener)](const EventArgs* record) {
      if (listener.IsEmpty()) return;
      const T* typed = nullptr;
      if (record != nullptr) {
        typed = dynamic_cast<const T*>(record);
        if (typed == nullptr) throw std::bad_cast();
      }
      listener(typed);
    };
  }

  // Whether this subscription was made with a listener equal to `listener`.
  template <EventRecord T>
  bool Holds(const Listener<T>& listener) const {
    const auto* held = std::any_cast<Listener<T>>(&raw);
    return held != nullptr && *held == listener;
  }

  void Call(const EventArgs* record) const { ex(record); }

 private:
  std::any raw;
  Wrapper ex;
};

}  // namespace PelkGame::Framework
