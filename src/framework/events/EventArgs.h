#pragma once

#include <concepts>

namespace PelkGame::Framework {

// Base of every event record. Records are published by address; a null address is an empty record.
class EventArgs {
 public:
  EventArgs() = default;
  EventArgs(const EventArgs&) = default;
  EventArgs& operator=(const EventArgs&) = default;
  virtual ~EventArgs() = default;
};

template <typename T>
concept EventRecord = std::derived_from<T, EventArgs>;

}  // namespace PelkGame::Framework
