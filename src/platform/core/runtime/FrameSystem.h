#pragma once

namespace Engine {

class GameObject;

// A facility that runs with the frame loop beside the components (physics, tweens, particles).
// Systems are added to the Runtime, which calls them in the order they were added; the Runtime
// does not own them, and a system must be removed before it is destroyed.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;

  // Once per physics step owed this frame, right after that step's FixedUpdate calls.
  virtual void AfterFixedStep(float stepTime) { static_cast<void>(stepTime); }
  // Once per frame after routines and invocations, before LateUpdate; deltaTime is scaled game
  // time, unscaledDeltaTime is not.
  virtual void AfterRoutines(float deltaTime, float unscaledDeltaTime) {
    static_cast<void>(deltaTime);
    static_cast<void>(unscaledDeltaTime);
  }
  // The object is being destroyed (Destroy was called, or its parent's or scene's went): from
  // now on the system must not hand it out or touch it after the end of the frame.
  virtual void OnObjectDoomed(GameObject& object) { static_cast<void>(object); }
};

}  // namespace Engine
