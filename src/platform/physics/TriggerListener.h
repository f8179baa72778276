#pragma once

namespace Engine {

class Collider;

// Implemented by components that want to hear of trigger contacts of their object. When a
// collider starts touching a trigger, the physics world calls OnTriggerEnter on the listeners of
// both objects that are enabled on active objects, each with the other object's collider;
// OnTriggerExit when they part (also when one of them is switched off).
class TriggerListener {
 public:
  virtual void OnTriggerEnter(Collider& other) = 0;
  virtual void OnTriggerExit(Collider& other) { static_cast<void>(other); }

 protected:
  ~TriggerListener() = default;
};

}  // namespace Engine
