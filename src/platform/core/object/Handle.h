#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <type_traits>

#include "platform/core/object/Lifetime.h"

namespace Engine {

// A weak reference to an object, a component or a transform. It reads as empty (and compares
// equal to nullptr) once its target has been destroyed; reaching through an empty handle with
// -> or * throws std::logic_error instead of touching freed memory.
template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(std::nullptr_t) {}
  Handle(T& target) : target(&target), life(target.Life()) {}
  Handle(T* target) : target(target), life(target ? target->Life() : nullptr) {}
  template <class U>
  requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other) : target(other.target), life(other.life) {}

  T* Get() const { return life && life->alive ? target : nullptr; }
  T& operator*() const { return Checked(); }
  T* operator->() const { return &Checked(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { *this = Handle(); }

  friend bool operator==(const Handle& handle, std::nullptr_t) { return handle.Get() == nullptr; }
  friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }

 private:
  template <class>
  friend class Handle;

  T& Checked() const {
    T* live = Get();
    if (!live) throw std::logic_error("the handle's target has been destroyed");
    return *live;
  }

  T* target = nullptr;
  std::shared_ptr<const LifeToken> life;
};

}  // namespace Engine
