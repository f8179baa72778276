/*
 * Creates tweens in reusable slots and steps them once per frame. The factory methods all go
 * through Make, which takes a free slot or grows the pool and puts the node on the run list; the
 * caller then fills in what that kind of tween needs. The frame pass advances top-level nodes, and
 * sequences advance their own parts. Killing only marks a node dead: compaction after the pass
 * takes it off the list and returns its slot, so a slot given up during a pass is not reused until
 * that pass is over.
 */
#include "platform/tween/TweenEngine.h"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

#include "platform/core/io/Log.h"
#include "platform/core/runtime/Runtime.h"

namespace Engine::Tween {

TweenEngine::TweenEngine(Runtime& runtime) : runtime(runtime) { runtime.AddSystem(*this); }

TweenEngine::~TweenEngine() { runtime.RemoveSystem(*this); }

TweenNode& TweenEngine::Make(TweenProperty property, TweenTarget target, float duration) {
  TweenNode* node = nullptr;
  if (!freeSlots.empty()) {
    node = slots[freeSlots.back()].get();
    freeSlots.pop_back();
  } else {
    // The slot number is the node's index in slots, which is how a handle finds it again. Nodes
    // are held by pointer, so growing the vector leaves references to them valid.
    slots.push_back(std::make_unique<TweenNode>(static_cast<std::uint32_t>(slots.size())));
    node = slots.back().get();
    // Room for every slot on the free list, so recycling the dead in a later frame never allocates.
    freeSlots.reserve(slots.capacity());
  }
  node->Prepare(property, std::move(target), duration);
  running.push_back(node);
  // A target already on its way out gets a tween that is over before it begins.
  if (!node->Target().Object()) node->Kill();
  return *node;
}

TweenHandle TweenEngine::TransformTween(TweenProperty property, Transform& transform, Vector3 to, float duration,
                                        bool snapping, RotateMode mode) {
  TweenNode& node = Make(property, TweenTarget(transform), duration);
  node.end = TweenValue::Of(to);
  node.snapping = snapping;
  node.rotateMode = mode;
  return TweenHandle(*this, node);
}

TweenHandle TweenEngine::Move(Transform& transform, Vector3 to, float duration, bool snapping) {
  return TransformTween(TweenProperty::Position, transform, to, duration, snapping);
}

TweenHandle TweenEngine::LocalMove(Transform& transform, Vector3 to, float duration, bool snapping) {
  return TransformTween(TweenProperty::LocalPosition, transform, to, duration, snapping);
}

TweenHandle TweenEngine::Rotate(Transform& transform, Vector3 to, float duration, RotateMode mode) {
  return TransformTween(TweenProperty::Rotation, transform, to, duration, false, mode);
}

TweenHandle TweenEngine::LocalRotate(Transform& transform, Vector3 to, float duration, RotateMode mode) {
  return TransformTween(TweenProperty::LocalRotation, transform, to, duration, false, mode);
}

TweenHandle TweenEngine::Scale(Transform& transform, Vector3 to, float duration) {
  return TransformTween(TweenProperty::LocalScale, transform, to, duration);
}

TweenHandle TweenEngine::Scale(Transform& transform, float to, float duration) {
  return Scale(transform, Vector3(to, to, to), duration);
}

TweenHandle TweenEngine::ShakePosition(Transform& transform, float duration, Vector3 strength, int vibrato,
                                       float randomness, bool snapping, bool fadeOut) {
  // The shake's duration is not set here: the node copies its own when it starts, just before
  // building the path.
  TweenNode& node = Make(TweenProperty::ShakePosition, TweenTarget(transform), duration);
  node.shake.strength = strength;
  node.shake.vibrato = vibrato;
  node.shake.randomness = randomness;
  node.shake.fadeOut = fadeOut;
  node.snapping = snapping;
  return TweenHandle(*this, node);
}

TweenHandle TweenEngine::ShakePosition(Transform& transform, float duration, float strength, int vibrato,
                                       float randomness, bool snapping, bool fadeOut) {
  return ShakePosition(transform, duration, Vector3(strength, strength, strength), vibrato, randomness, snapping,
                       fadeOut);
}

TweenNode& TweenEngine::Custom(TweenTarget target, TweenNode::Getter getter, TweenNode::Setter setter, TweenValue to,
                               float duration, bool snapping) {
  TweenNode& node = Make(TweenProperty::Custom, std::move(target), duration);
  node.get = std::move(getter);
  node.set = std::move(setter);
  node.end = to;
  node.snapping = snapping;
  return node;
}

TweenHandle TweenEngine::AnchorMove(TweenTarget target, std::function<Vector2()> getter,
                                    std::function<void(Vector2)> setter, Vector2 to, float duration, bool snapping) {
  return TweenHandle(*this, Custom(std::move(target), Wrap<Vector2>(std::move(getter)),
                                   Wrap<Vector2>(std::move(setter)), TweenValue::Of(to), duration, snapping));
}

TweenHandle TweenEngine::Float(TweenTarget target, float from, float to, float duration,
                               std::function<void(float)> setter) {
  TweenNode& node =
      Custom(std::move(target), nullptr, Wrap<float>(std::move(setter)), TweenValue::Of(to), duration, false);
  // There is no getter to read a start from, so the start is given here and fixedStart stops the
  // node from looking for one.
  node.start = TweenValue::Of(from);
  node.fixedStart = true;
  return TweenHandle(*this, node);
}

Sequence TweenEngine::NewSequence(TweenTarget target) {
  // The length of 0 is a placeholder; the node works it out from its parts when it starts or when
  // its duration is asked for.
  return Sequence(TweenHandle(*this, Make(TweenProperty::Sequence, std::move(target), 0.0f)));
}

std::size_t TweenEngine::ActiveCount() const {
  // Until the next compaction the run list may still hold dead tweens and parts appended since the
  // last one, so both are filtered out.
  return static_cast<std::size_t>(std::count_if(
      running.begin(), running.end(), [](const TweenNode* node) { return node->IsAlive() && !node->Parent(); }));
}

void TweenEngine::AfterRoutines(float deltaTime, float unscaledDeltaTime) {
  // By index and up to today's count: callbacks may make tweens, which wait for the next pass.
  const std::size_t count = running.size();
  for (std::size_t i = 0; i < count; ++i) {
    // A callback that makes a tween can reallocate the run list, but this reference points at the
    // node itself and stays valid.
    TweenNode& node = *running[i];
    // Parts are skipped because their sequence advances them; stepping them here too would move
    // them twice in a frame.
    if (!node.IsAlive() || node.Parent() || node.paused) continue;
    try {
      node.Advance(node.independent ? unscaledDeltaTime : deltaTime);
    } catch (const std::exception& failure) {
      Log::Error(std::string("Tween failed: ") + failure.what());
      // Only this top-level tween is given up and the pass goes on with the next. When a part
      // throws, the whole sequence dies, since the exception surfaces through it.
      node.Kill();
    }
  }
  Compact();
}

void TweenEngine::OnObjectDoomed(GameObject&) {
  // Every live part belongs to a live sequence on the run list.
  if (running.empty()) return;
  // The object and everything under it read as being destroyed from now on.
  for (const std::unique_ptr<TweenNode>& node : slots) {
    if (node->IsAlive() && !node->Target().Object()) node->Kill();
  }
}

void TweenEngine::Compact() {
  // Parts belong to their sequence, which recycles them with itself; a part may come before or
  // after its sequence here, and must be recycled exactly once.
  std::erase_if(running, [this](TweenNode* node) {
    // The released test covers a part listed after its sequence: recycling the sequence has
    // already cleared the part's parent, so without the test the part would look like a dead
    // top-level tween and its slot would be freed twice. A part listed before its sequence still
    // has its parent and is just dropped.
    if (node->IsReleased() || node->Parent()) return true;
    if (node->IsAlive()) return false;
    Recycle(*node);
    return true;
  });
}

void TweenEngine::Recycle(TweenNode& node) {
  // Parts go first, nested sequences included, because Release empties the list being walked here.
  for (const TweenNode::SequenceItem& part : node.Parts()) {
    if (part.tween) Recycle(*part.tween);
  }
  node.Release();
  freeSlots.push_back(node.slot);
}

}  // namespace Engine::Tween
