#pragma once

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

#include "framework/events/EventArgs.h"

namespace PelkGame::Framework {

// A callable taking a record of type T (null for an empty record), with the identity that
// unsubscribing relies on:
// - an operation bound to a receiving object equals every listener bound to the same object (the
//   same instance) and the same operation, so a listener made anew from them removes the first;
// - a free operation equals every listener made from the same operation;
// - a closure equals only itself and its copies;
// - the empty listener equals only another empty listener, and calling it does nothing.
template <EventRecord T>
class Listener {
 public:
  Listener() = default;

  template <typename F>
  requires(!std::same_as<std::remove_cvref_t<F>, Listener> &&
           std::invocable<F&, const T*>) explicit Listener(F&& closure)
      : call(&CallClosure), closure(std::make_shared<const std::function<void(const T*)>>(std::forward<F>(closure))) {}

  template <auto Method, typename Receiver>
  requires std::invocable<decltype(Method), Receiver&, const T*>
  static Listener Bind(Receiver& receiver) {
    Listener listener;
    listener.receiver = const_cast<void*>(static_cast<const void*>(std::addressof(receiver)));
    // One instantiation per (operation, class), whatever the receiver's constness at binding.
    listener.call = &CallMember<Method, std::remove_const_t<Receiver>>;
    return listener;
  }

  template <auto Operation>
  requires std::invocable<decltype(Operation), const T*>
  static Listener Bind() {
    Listener listener;
    listener.call = &CallFree<Operation>;
    return listener;
  }

  bool IsEmpty() const { return call == nullptr; }

  void operator()(const T* record) const {
    if (call != nullptr) call(*this, record);
  }

  friend bool operator==(const Listener& a, const Listener& b) {
    return a.call == b.call && a.receiver == b.receiver && a.closure == b.closure;
  }

 private:
  using Call = void (*)(const Listener&, const T*);

  template <auto Method, typename Receiver>
  static void CallMember(const Listener& self, const T* record) {
    std::invoke(Method, *static_cast<Receiver*>(self.receiver), record);
  }

  template <auto Operation>
  static void CallFree(const Listener&, const T* record) {
    std::invoke(Operation, record);
  }

  static void CallClosure(const Listener& self, const T* record) { (*self.closure)(record); }

  void* receiver = nullptr;
  Call call = nullptr;
  std::shared_ptr<const std::function<void(const T*)>> closure;
};

}  // namespace PelkGame::Framework
