#pragma once

namespace Engine {

class Collider;

// Implemented by components that want to hear of trigger contacts of their object. When a
// collider starts touching a trigger, the physics world calls OnTriggerEnter on the enabled
// listeners of both objects, each with the other object's collider; OnTriggerExit when they part.
class TriggerListener {
 public:
  virtual void OnTriggerEnter(Collider& other) = 0;
  virtual void OnTriggerExit(Collider& other) { static_cast<void>(other); }

 protected:
  ~TriggerListener() = default;
};

}  // namespace Engine
