/*
 * Keeps calls by name in one list and makes those whose time has come. Cancelling only clears an
 * entry's alive flag, so an operation may cancel or schedule while RunDue walks the list by index;
 * dead entries are erased once that walk is over.
 */
#include "platform/core/time/InvocationScheduler.h"

#include <algorithm>
#include <exception>

#include "platform/core/io/Log.h"
#include "platform/core/object/Component.h"

namespace Engine {

void InvocationScheduler::Schedule(Component& host, std::string_view name, double due, float period) {
  entries.push_back(Entry{&host, std::string(name), due, period, true});
}

void InvocationScheduler::Cancel(const Component& host, std::string_view name) {
  for (Entry& entry : entries) {
    if (entry.host == &host && entry.name == name) entry.alive = false;
  }
}

void InvocationScheduler::CancelAll(const Component& host) {
  for (Entry& entry : entries) {
    if (entry.host == &host) entry.alive = false;
  }
}

bool InvocationScheduler::IsPending(const Component& host, std::string_view name) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const Entry& entry) { return entry.alive && entry.host == &host && entry.name == name; });
}

bool InvocationScheduler::IsPending(const Component& host) const {
  return std::any_of(entries.begin(), entries.end(),
                     [&](const Entry& entry) { return entry.alive && entry.host == &host; });
}

void InvocationScheduler::RunDue(double now) {
  const std::size_t count = entries.size();
  for (std::size_t i = 0; i < count; ++i) {
    Entry& entry = entries[i];
    if (!entry.alive || now < entry.due) continue;
    if (entry.period > 0.0f) {
      // Counts from the old due time rather than from now, so the rhythm does not drift. With due
      // 1.0, period 0.5 and now 2.2, this pass calls once and leaves due at 1.5, so the next pass
      // calls again.
      entry.due += entry.period;
    } else {
      // Cleared before the call, so the operation no longer finds itself pending and can schedule
      // itself anew without that entry being erased.
      entry.alive = false;
    }
    // Taken before the call, because `entry` dangles once a Schedule inside the operation
    // reallocates the list.
    const Component& host = *entry.host;
    const auto operation = host.FindOperation(entry.name);
    if (!operation) {
      Log::Error("\"" + host.Name() + "\" has no operation \"" + entry.name + "\" to invoke");
      continue;
    }
    try {
      (*operation)();
    } catch (const std::exception& failure) {
      // Re-read by index: the pass may have appended entries and moved the list.
      Log::Error("Invoked \"" + entries[i].name + "\" on \"" + host.Name() + "\" failed: " + failure.what());
    } catch (...) {
      Log::Error("Invoked \"" + entries[i].name + "\" on \"" + host.Name() + "\" failed");
    }
  }
  std::erase_if(entries, [](const Entry& entry) { return !entry.alive; });
}

}  // namespace Engine
