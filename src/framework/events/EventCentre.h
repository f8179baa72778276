#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/events/EventArgs.h"
#include "framework/events/Holder.h"
#include "framework/events/Listener.h"

namespace PelkGame::Framework {

// Publish/subscribe keyed by the record type the caller names (not the run-time type of the record
// passed). Listeners of a type are called synchronously, in subscription order. Main thread only.
//
// During a dispatch, listeners may publish (the nested dispatch finishes first), subscribe (a new
// listener for the same type is called in this same dispatch, after the others) and unsubscribe
// (removing one at or before the current position skips the listener that followed the current one
// in this dispatch; removing a later one means it is not called). A failure thrown by a listener
// leaves Dispatch and the later listeners are not called for that record.
class EventCentre {
 public:
  // The process-wide centre every game part goes through.
  static EventCentre& Instance();

  EventCentre() = default;
  EventCentre(const EventCentre&) = delete;
  EventCentre& operator=(const EventCentre&) = delete;

  // Subscriptions are not merged: subscribing an equal listener twice calls it twice.
  template <EventRecord T>
  void AddListener(Listener<T> listener) {
    auto holder = std::make_shared<Holder>();
    holder->Setup<T>(std::move(listener));
    AddListener(typeid(T), std::move(holder));
  }

  // Removes the earliest subscription for T made with a listener equal to `listener`, if any.
  template <EventRecord T>
  void RemoveListener(const Listener<T>& listener) {
    const auto entry = dic.find(typeid(T));
    if (entry == dic.end()) return;
    auto& holders = entry->second;
    const auto found =
        std::find_if(holders.begin(), holders.end(), [&](const auto& holder) { return holder->Holds(listener); });
    if (found != holders.end()) holders.erase(found);
  }

  template <EventRecord T>
  void Dispatch(const T* record) {
    const auto entry = dic.find(typeid(T));
    if (entry == dic.end()) return;
    const auto& holders = entry->second;
    // By index over the live list, its length read again before every step.
    for (std::size_t i = 0; i < holders.size(); ++i) {
      // Held for the call: the listener may remove its own subscription or grow the list.
      const std::shared_ptr<const Holder> holder = holders[i];
      holder->Call(record);
    }
  }

  // Appends a prepared subscription to the list of type `t`, unless that very holder is in it.
  void AddListener(std::type_index t, std::shared_ptr<Holder> holder);

 private:
  // One list per type that ever had a subscriber; lists stay when they become empty.
  std::unordered_map<std::type_index, std::vector<std::shared_ptr<Holder>>> dic;
};

}  // namespace PelkGame::Framework
