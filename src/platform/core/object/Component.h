#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/object/Lifetime.h"
#include "platform/core/time/Routine.h"
#include "platform/core/time/RoutineHandle.h"

namespace Engine {

class GameObject;
class Runtime;
class Transform;

// A piece of behaviour attached to a game object. Derive from it and override the hooks you need;
// the runtime calls them at fixed moments of the frame (see Runtime::Step for the order).
// A failure thrown from a hook is logged with the object's name and the frame goes on.
class Component : public Lifetime {
 public:
  Component() = default;
  virtual ~Component() = default;

  GameObject& GetGameObject() const { return *owner; }
  Transform& GetTransform() const;
  Runtime& GetRuntime() const;
  // The name of the object the component sits on.
  const std::string& Name() const;

  // A disabled component gets no start, frame or physics-step calls; its routines and pending
  // invocations go on.
  bool IsEnabled() const { return enabled; }
  void SetEnabled(bool value) { enabled = value; }
  bool IsActiveAndEnabled() const;

  // On the component's own object. Both lookups ask the object, so a file that calls them includes
  // GameObject.h; without it, it does not compile.
  template <class T>
  T* GetComponent() const {
    return static_cast<const typename Owner<T>::Type*>(owner)->template GetComponent<T>();
  }
  // On the own object first, then its descendants depth first.
  template <class T>
  T* GetComponentInChildren() const {
    return static_cast<const typename Owner<T>::Type*>(owner)->template GetComponentInChildren<T>();
  }

  // Starts a routine hosted by this component; its first step runs before this returns. It ends
  // when its body returns, when stopped, or when this component is destroyed or its object
  // deactivated. On an inactive object nothing is started and the handle is empty.
  RoutineHandle StartRoutine(Routine routine);
  // Only routines that this component hosts; an empty or finished handle is ignored.
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();
  bool IsRoutineRunning(RoutineHandle handle) const;

  // Operations that can be invoked by name, later or repeatedly. Exposing a name again replaces
  // its operation.
  void Expose(std::string name, std::function<void()> operation);
  // Calls the named operation once, after delay seconds of game time.
  void Invoke(std::string_view name, float delay);
  // First call after delay seconds of game time, then every period seconds (at most one call per
  // frame), until cancelled or the component is destroyed. A period of zero or less calls once.
  void InvokeRepeating(std::string_view name, float delay, float period);
  bool IsInvoking(std::string_view name) const;
  bool IsInvoking() const;
  void CancelInvoke(std::string_view name);
  void CancelInvoke();

 protected:
  // Lifecycle, in the order a component meets them:
  // When the component is created; inside a scene or template build, once the whole tree is
  // built (fields set by the builder are in place). Other components of the tree exist.
  virtual void Awake() {}
  // Before the component's first frame call, at the start of the first frame in which it is
  // enabled and its object active. Not called if it is destroyed before that.
  virtual void Start() {}
  // Once per fixed physics step (zero or more times per frame), before the frame call.
  virtual void FixedUpdate() {}
  // Once per frame.
  virtual void Update() {}
  // Once per frame, after every frame call, routine and invocation of that frame.
  virtual void LateUpdate() {}
  // When the app goes to the background (true) or comes back (false).
  virtual void OnApplicationPause(bool paused) { static_cast<void>(paused); }
  // When the app quits, before the loop ends.
  virtual void OnApplicationQuit() {}
  // At the end of the frame in which the component or its object was destroyed; the
  // components of child objects have had theirs already.
  virtual void OnDestroy() {}

 private:
  // GameObject, named through a lookup's type so that the lookup is compiled where it is called,
  // with GameObject complete there.
  template <class>
  struct Owner {
    using Type = GameObject;
  };

  friend class GameObject;
  friend class Runtime;
  friend class InvocationScheduler;

  // Shared so that an operation may re-expose names while it runs.
  using Operation = std::shared_ptr<const std::function<void()>>;
  Operation FindOperation(std::string_view name) const;

  GameObject* owner = nullptr;
  bool enabled = true;
  bool awoken = false;
  bool started = false;
  bool destroyRequested = false;
  bool destroyCalled = false;
  std::size_t registryIndex = 0;
  std::vector<std::pair<std::string, Operation>> operations;
};

}  // namespace Engine
