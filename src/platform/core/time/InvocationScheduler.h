#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Component;

// Pending calls of components' exposed operations by name, due at a moment of game time, once or
// repeatedly. A failure thrown by an operation is logged with its host's name; a repeating
// invocation goes on.
class InvocationScheduler {
 public:
  InvocationScheduler() = default;
  InvocationScheduler(const InvocationScheduler&) = delete;
  InvocationScheduler& operator=(const InvocationScheduler&) = delete;

  // A period above zero repeats; otherwise the call happens once.
  void Schedule(Component& host, std::string_view name, double due, float period);
  void Cancel(const Component& host, std::string_view name);
  void CancelAll(const Component& host);
  bool IsPending(const Component& host, std::string_view name) const;
  bool IsPending(const Component& host) const;

  // Calls everything due by `now`, each invocation at most once. Invocations scheduled during
  // this pass wait for the next one.
  void RunDue(double now);

 private:
  struct Entry {
    Component* host = nullptr;
    std::string name;
    double due = 0.0;
    float period = 0.0f;
    bool alive = true;
  };

  std::vector<Entry> entries;
};

}  // namespace Engine
