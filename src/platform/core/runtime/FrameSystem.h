#pragma once

namespace Engine {

class GameObject;

// Where a system runs among the others: in every phase the runtime calls the systems stage by
// stage, and those of one stage in the order they were added, whatever order they were made in.
//   Physics        works in the physics steps, where no other system does (Bullet, triggers).
//   UserInterface  lays the canvases out and routes this frame's pointer before anything moves a
//                  widget, so a press hits what was on screen when it was made; handlers may
//                  start tweens, which then move in this frame's pass.
//   Tweens         moves transforms, colours and widgets.
//   Render         steps particle systems, after the tweens so emitters emit from where they were
//                  moved to.
//   Audio          last, once everything that starts sounds or moves what plays them has run.
enum class FrameStage { Physics, UserInterface, Tweens, Render, Audio };

// A facility that runs with the frame loop beside the components (physics, tweens, particles).
// Systems are added to the Runtime, which calls them in the order of their stages; the Runtime
// does not own them, and a system must be removed before it is destroyed.
class FrameSystem {
 public:
  virtual ~FrameSystem() = default;

  virtual FrameStage Stage() const = 0;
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
