#include "platform/core/time/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/core/io/Log.h"
#include "platform/core/object/Component.h"

namespace Engine {

RoutineHandle RoutineScheduler::Start(Component& host, Routine routine, std::uint64_t frame) {
  Entry entry;
  entry.routine = std::move(routine);
  entry.host = &host;
  entry.id = nextId++;
  entry.startFrame = frame;
  entries.push_back(std::move(entry));
  const RoutineHandle handle(entries.back().id);
  Advance(entries.size() - 1);
  return handle;
}

void RoutineScheduler::Stop(const Component& host, RoutineHandle handle) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].alive && entries[i].id == handle.Id() && entries[i].host == &host) {
      End(i);
      return;
    }
  }
}

void RoutineScheduler::StopAll(const Component& host) {
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].host == &host) End(i);
  }
}

bool RoutineScheduler::IsRunning(const Component& host, RoutineHandle handle) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const Entry& entry) { return entry.alive && entry.id == handle.Id() && entry.host == &host; });
}

std::size_t RoutineScheduler::RunningCount() const {
  return static_cast<std::size_t>(
      std::count_if(entries.begin(), entries.end(), [](const Entry& e) { return e.alive; }));
}

void RoutineScheduler::ResumeDue(float gameDeltaTime, std::uint64_t frame) {
  // Routines started during this pass come after `count` and wait for the next frame.
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = entries[i];
    if (!entry.alive || entry.startFrame == frame) continue;
    if (entry.wait.kind == RoutineWait::Kind::Seconds) {
      entry.waited += gameDeltaTime;
      if (entry.waited < entry.wait.seconds) continue;
    }
    Advance(i);
  }
  std::erase_if(entries, [](const Entry& entry) { return !entry.alive; });
}

void RoutineScheduler::Advance(std::size_t index) {
  // The routine leaves its slot while it runs: it may start routines (growing the list) or stop
  // itself, and its frame must outlive that.
  Routine running = std::move(entries[index].routine);
  const Component* host = entries[index].host;
  RoutineWait wait;
  try {
    wait = running.Resume();
  } catch (const std::exception& failure) {
    Log::Error("Routine on \"" + host->Name() + "\" failed: " + failure.what());
  } catch (...) {
    Log::Error("Routine on \"" + host->Name() + "\" failed");
  }
  Entry& entry = entries[index];
  if (!entry.alive) return;
  if (wait.IsEnded()) {
    entry.alive = false;
    return;
  }
  entry.routine = std::move(running);
  entry.wait = wait;
  entry.waited = 0.0f;
}

void RoutineScheduler::End(std::size_t index) {
  Entry& entry = entries[index];
  entry.alive = false;
  entry.host = nullptr;
  // Destroyed here, after the slot is settled: the frame's destructors may start or stop routines.
  Routine ended = std::move(entry.routine);
}

}  // namespace Engine
