#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "platform/core/object/Lifetime.h"
#include "platform/core/object/Transform.h"
#include "platform/core/runtime/FrameSystem.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenNode.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/TweenValue.h"

namespace Engine {
class Runtime;
}

namespace Engine::Tween {

// The tweening facility: runs every tween once per frame, after routines and invocations, in
// the order the tweens were made, on scaled game time (or unscaled, per tween). It joins the
// runtime's frame systems while it lives (the runtime must outlive it); find it with
// runtime.FindSystem<TweenEngine>().
//
// Every tween is tied to a target (an object or a component). A tween is killed, without its
// callbacks, the moment the destruction of its target's object (or an ancestor) begins, or once a
// component target destroyed on its own is gone; it never touches a target that is gone, so
// accessors handed to the generic tweens may capture the target itself.
//
// A new tween waits for the next tween pass and then moves by that whole frame's time. Its
// settings (ease, delay, loops, callbacks) can be chained on the returned handle.
class TweenEngine : public FrameSystem, public Lifetime {
 public:
  explicit TweenEngine(Runtime& runtime);
  ~TweenEngine() override;
  TweenEngine(const TweenEngine&) = delete;
  TweenEngine& operator=(const TweenEngine&) = delete;

  TweenHandle Move(Transform& transform, Vector3 to, float duration, bool snapping = false);
  TweenHandle LocalMove(Transform& transform, Vector3 to, float duration, bool snapping = false);
  // To Euler angles in degrees.
  TweenHandle Rotate(Transform& transform, Vector3 to, float duration, RotateMode mode = RotateMode::Shortest);
  TweenHandle LocalRotate(Transform& transform, Vector3 to, float duration, RotateMode mode = RotateMode::Shortest);
  TweenHandle Scale(Transform& transform, Vector3 to, float duration);
  TweenHandle Scale(Transform& transform, float to, float duration);
  // Shakes the local position around where it is when the shake starts, and ends there: vibrato
  // shakes per second, each at most strength away per axis, turning back by up to randomness
  // degrees off straight; with fadeOut they shrink toward the end.
  TweenHandle ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato = 10,
                            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);
  TweenHandle ShakePosition(Transform& transform, float duration, float strength = 1.0f, int vibrato = 10,
                            float randomness = 90.0f, bool snapping = false, bool fadeOut = true);

  // A value reached through an accessor pair: T is float, Vector2, Vector3 or Color. Colours of
  // materials, sprites and graphics and a canvas group's alpha are this with their own accessors.
  template <class T>
  TweenHandle To(TweenTarget target, std::type_identity_t<std::function<T()>> getter,
                 std::type_identity_t<std::function<void(T)>> setter, T to, float duration) {
    return TweenHandle(*this, Custom(std::move(target), Wrap<T>(std::move(getter)), Wrap<T>(std::move(setter)),
                                     TweenValue::Of(to), duration, false));
  }
  // A user-interface rectangle's anchored position, through its accessors.
  TweenHandle AnchorMove(TweenTarget target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                         Vector2 to, float duration, bool snapping = false);
  // A plain float from one value to another, handed to the setter on every frame.
  TweenHandle Float(TweenTarget target, float from, float to, float duration, std::function<void(float)> setter);
  // An empty sequence; add its parts before the next tween pass.
  Sequence NewSequence(TweenTarget target);

  // Tweens and sequences alive, not counting the parts of sequences.
  std::size_t ActiveCount() const;

  FrameStage Stage() const override { return FrameStage::Tweens; }
  void AfterRoutines(float deltaTime, float unscaledDeltaTime) override;
  void OnObjectDoomed(GameObject& object) override;

 private:
  friend class TweenHandle;

  template <class T>
  static TweenNode::Getter Wrap(std::function<T()> getter) {
    return [getter = std::move(getter)] { return TweenValue::Of(getter()); };
  }
  template <class T>
  static TweenNode::Setter Wrap(std::function<void(T)> setter) {
    return [setter = std::move(setter)](const TweenValue& value) { setter(value.template As<T>()); };
  }

  TweenNode* NodeAt(std::uint32_t slot) const { return slot < slots.size() ? slots[slot].get() : nullptr; }
  TweenNode& Make(TweenProperty property, TweenTarget target, float duration);
  TweenHandle TransformTween(TweenProperty property, Transform& transform, Vector3 to, float duration,
                             bool snapping = false, RotateMode mode = RotateMode::Shortest);
  TweenNode& Custom(TweenTarget target, TweenNode::Getter getter, TweenNode::Setter setter, TweenValue to,
                    float duration, bool snapping);
  // Drops the dead and the appended from the run list and recycles the dead.
  void Compact();
  void Recycle(TweenNode& node);

  Runtime& runtime;
  std::vector<std::unique_ptr<TweenNode>> slots;
  std::vector<std::uint32_t> freeSlots;
  // Top-level tweens in creation order.
  std::vector<TweenNode*> running;
};

}  // namespace Engine::Tween
