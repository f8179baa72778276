#pragma once

#include <cstdint>

namespace Engine {

// Names one started routine so that its host can stop it. An empty handle names none; a handle
// of a routine that has ended names nothing that is still running.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(std::uint64_t id) : id(id) {}

  std::uint64_t Id() const { return id; }
  explicit operator bool() const { return id != 0; }
  friend bool operator==(RoutineHandle, RoutineHandle) = default;

 private:
  std::uint64_t id = 0;
};

}  // namespace Engine
