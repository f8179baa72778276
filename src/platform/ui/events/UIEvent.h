#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace Engine::UI {

// A widget's event: listeners called in the order they were added. A listener may add or remove
// listeners while the event runs; the change applies from the next Invoke.
template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using ListenerId = std::size_t;

  ListenerId AddListener(Listener listener) {
    listeners.push_back({++lastId, std::move(listener)});
    return lastId;
  }
  void RemoveListener(ListenerId id) {
    std::erase_if(listeners, [id](const Entry& entry) { return entry.id == id; });
  }
  void RemoveAllListeners() { listeners.clear(); }
  std::size_t ListenerCount() const { return listeners.size(); }

  void Invoke(Args... args) const {
    const std::vector<Entry> calling = listeners;
    for (const Entry& entry : calling) entry.listener(args...);
  }

 private:
  struct Entry {
    ListenerId id;
    Listener listener;
  };

  std::vector<Entry> listeners;
  ListenerId lastId = 0;
};

}  // namespace Engine::UI
