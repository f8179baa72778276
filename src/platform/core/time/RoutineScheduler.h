#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/time/Routine.h"
#include "platform/core/time/RoutineHandle.h"

namespace Engine {

class Component;

// The routines hosted by components. A routine's first step runs when it is started; after that
// it is resumed once per frame in the routine phase: at once after a one-frame wait, or once the
// game time of the frames since its timed wait began adds up to the wait. A failure that the
// routine does not catch is logged with its host's name and ends that routine alone.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;

  // `frame` is the current frame number: a routine started in a frame waits for the next frame's
  // routine phase, even when it starts within this frame's.
  RoutineHandle Start(Component& host, Routine routine, std::uint64_t frame);
  void Stop(const Component& host, RoutineHandle handle);
  void StopAll(const Component& host);
  bool IsRunning(const Component& host, RoutineHandle handle) const;
  std::size_t RunningCount() const;

  void ResumeDue(float gameDeltaTime, std::uint64_t frame);

 private:
  struct Entry {
    Routine routine;
    Component* host = nullptr;
    std::uint64_t id = 0;
    std::uint64_t startFrame = 0;
    RoutineWait wait;
    float waited = 0.0f;
    bool alive = true;
  };

  void Advance(std::size_t index);
  void End(std::size_t index);

  std::vector<Entry> entries;
  std::uint64_t nextId = 1;
};

}  // namespace Engine
