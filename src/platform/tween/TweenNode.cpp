/*
 * Holds the life of one tween or sequence, from Prepare through Advance to Kill and Release.
 * Advance uses up the delay, takes the start value once, then turns elapsed time into cycles and
 * has Render show the current one. A plain tween eases and applies a value; a sequence passes its
 * local time to its parts, which run through the same Advance. Callbacks and accessors may kill
 * the very node that is running, so after each such call the code compares the generation it saw
 * beforehand and stops if the node is no longer the same.
 */
#include "platform/tween/TweenNode.h"

#include <algorithm>
#include <limits>

#include "platform/core/math/Quaternion.h"
#include "platform/tween/Easing.h"

namespace Engine::Tween {

namespace {

// Used as a time step, infinity stays infinite when delays and cycles are subtracted, so Advance
// runs on to the last cycle. That needs a finite loop count, which EffectiveLoops ensures for
// parts.
constexpr float to_the_end = std::numeric_limits<float>::infinity();

Quaternion AsQuaternion(const TweenValue& value) { return {value.v[0], value.v[1], value.v[2], value.v[3]}; }
TweenValue OfQuaternion(Quaternion q) { return {{q.x, q.y, q.z, q.w}}; }

}  // namespace

// Resets what the slot's previous tween left behind, so a new setting must be reset here as well.
// The generation is deliberately kept: starting it over would let old handles match the new tween.
void TweenNode::Prepare(TweenProperty kind, TweenTarget tweenTarget, float seconds) {
  ease = Ease::Unset;
  delay = 0.0f;
  loops = 1;
  paused = false;
  independent = false;
  snapping = false;
  rotateMode = RotateMode::Shortest;
  start = {};
  end = {};
  fixedStart = false;
  shake = {};
  alive = true;
  released = false;
  started = false;
  finished = false;
  parent = nullptr;
  property = kind;
  target = std::move(tweenTarget);
  duration = std::max(0.0f, seconds);
  delayElapsed = 0.0f;
  position = 0.0f;
  completedLoops = 0;
  items.clear();
}

void TweenNode::Release() {
  onComplete = nullptr;
  onUpdate = nullptr;
  onStepComplete = nullptr;
  get = nullptr;
  set = nullptr;
  target.Reset();
  items.clear();
  parent = nullptr;
  released = true;
}

bool TweenNode::IsPlaying() const {
  if (!alive) return false;
  for (const TweenNode* node = this; node; node = node->parent) {
    if (node->paused) return false;
  }
  return true;
}

float TweenNode::CycleDuration() {
  // Before the start, parts and their settings can still change, so the layout is redone on each
  // request; afterwards it is fixed.
  if (property == TweenProperty::Sequence && !started) Layout();
  return duration;
}

int TweenNode::EffectiveLoops() const {
  // An endless part would never let its sequence move on, so it runs once.
  if (parent && loops < 0) return 1;
  return loops < 0 ? -1 : std::max(1, loops);
}

float TweenNode::TotalLength() { return delay + CycleDuration() * static_cast<float>(EffectiveLoops()); }

float TweenNode::Elapsed() const { return delayElapsed + static_cast<float>(completedLoops) * duration + position; }

// Returns false when the callback ended this tween; the caller must then return without touching
// its state.
bool TweenNode::Notify(const Callback& callback) {
  const std::uint32_t expected = generation;
  if (callback) callback();
  return Same(expected);
}

void TweenNode::Advance(float dt) {
  const std::uint32_t expected = generation;
  if (delayElapsed < delay) {
    delayElapsed += dt;
    if (delayElapsed < delay) return;
    // Time beyond the delay is not lost: with a delay of 1, 0.9 already waited and a step of 0.25,
    // the tween starts with 0.15.
    dt = delayElapsed - delay;
    delayElapsed = delay;
  }
  if (!started) {
    Startup();
    if (!Same(expected)) return;
  }
  const int cycles = EffectiveLoops();
  position += dt;
  // A long step may finish several cycles. With duration 1, position 0.9 and a step of 0.35, the
  // end is shown exactly, one cycle is counted and the next is shown at 0.25. OnUpdate still runs
  // once per step.
  while (position >= duration) {
    const bool last = cycles >= 0 && completedLoops + 1 >= cycles;
    Render(duration);
    if (!Same(expected)) return;
    ++completedLoops;
    if (last) {
      position = duration;
      if (!Notify(onUpdate) || !Notify(onStepComplete) || !Notify(onComplete)) return;
      if (parent) {
        // A part stays alive so that a looping sequence can rewind and replay it; a top-level
        // tween has no further use and dies.
        finished = true;
      } else {
        Kill();
      }
      return;
    }
    if (!Notify(onStepComplete)) return;
    position -= duration;
    RewindParts();
    if (!Same(expected)) return;
    // Endless cycles of no length repeat once per frame, not without end.
    if (duration <= 0.0f && cycles < 0) break;
  }
  Render(position);
  if (!Same(expected)) return;
  Notify(onUpdate);
}

void TweenNode::Complete() {
  const std::uint32_t expected = generation;
  if (!started) {
    Startup();
    if (!Same(expected)) return;
  }
  if (property == TweenProperty::Sequence) {
    for (std::size_t i = 0; i < items.size(); ++i) {
      TweenNode* part = items[i].tween;
      if (!part || !part->alive || part->finished) continue;
      // Parts that have not finished run to their ends in order, calling their own callbacks on
      // the way; the first argument is ignored here.
      part->AdvanceTo(0.0f, true);
      if (!Same(expected)) return;
    }
  } else {
    Apply(1.0f);
    if (!Same(expected)) return;
  }
  if (!Notify(onComplete)) return;
  Kill();
}

void TweenNode::Kill() {
  if (!alive) return;
  alive = false;
  // Invalidates handles at once and tells any method of this node still on the call stack to stop.
  // The parts list is kept, as recycling needs it.
  ++generation;
  for (const SequenceItem& item : items) {
    if (item.tween) item.tween->Kill();
  }
}

bool TweenNode::Append(TweenNode& tween) {
  if (property != TweenProperty::Sequence || !alive || started) return false;
  if (!tween.alive || tween.started || tween.parent) return false;
  // Refuses the sequence itself and any sequence holding it, since a loop in the tree would make
  // Layout and other recursive walks endless.
  for (const TweenNode* node = this; node; node = node->parent) {
    if (node == &tween) return false;
  }
  tween.parent = this;
  items.push_back({&tween, 0.0f, 0.0f});
  return true;
}

bool TweenNode::AppendInterval(float seconds) {
  if (property != TweenProperty::Sequence || !alive || started) return false;
  items.push_back({nullptr, 0.0f, std::max(0.0f, seconds)});
  return true;
}

// Places the parts end to end: a tween of 1 second, an interval of 0.5 and a tween of 2 start at
// 0, 1 and 1.5, for a duration of 3.5.
void TweenNode::Layout() {
  float at = 0.0f;
  for (SequenceItem& item : items) {
    item.start = at;
    if (item.tween) item.length = item.tween->TotalLength();
    at += item.length;
  }
  duration = at;
}

void TweenNode::Startup() {
  started = true;
  // No values are read for the parts yet. Each takes its start when its turn comes, so a second
  // move begins where the first one left the object.
  if (property == TweenProperty::Sequence) {
    Layout();
    return;
  }
  if (fixedStart) return;
  GameObject* object = target.Object();
  if (!object) {
    Kill();
    return;
  }
  Transform& transform = object->GetTransform();
  // Full-angle turns interpolate Euler angles, so going from 0 to 720 really turns twice; as
  // quaternions those two rotations are the same.
  const bool fullAngle = rotateMode == RotateMode::FullAngle;
  switch (property) {
    case TweenProperty::Position: start = TweenValue::Of(transform.Position()); break;
    case TweenProperty::LocalPosition: start = TweenValue::Of(transform.LocalPosition()); break;
    case TweenProperty::Rotation:
      start = fullAngle ? TweenValue::Of(transform.EulerAngles()) : OfQuaternion(transform.Rotation());
      break;
    case TweenProperty::LocalRotation:
      start = fullAngle ? TweenValue::Of(transform.LocalEulerAngles()) : OfQuaternion(transform.LocalRotation());
      break;
    case TweenProperty::LocalScale: start = TweenValue::Of(transform.LocalScale()); break;
    case TweenProperty::ShakePosition:
      start = TweenValue::Of(transform.LocalPosition());
      shake.duration = duration;
      // Built once per life, so all loops of a shake follow the same path.
      ShakePath::Build(shake, shakePoints);
      break;
    case TweenProperty::Custom:
      if (get) start = get();
      break;
    case TweenProperty::Sequence: break;
  }
}

void TweenNode::Render(float t) {
  if (property != TweenProperty::Sequence) {
    Apply(Easing::Evaluate(ease, duration > 0.0f ? t / duration : 1.0f));
    return;
  }
  if (!target.Object()) {
    Kill();
    return;
  }
  const std::uint32_t expected = generation;
  const bool atEnd = t >= duration;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const SequenceItem item = items[i];
    // Items are ordered by start time, so none after this one is due either.
    if (item.start > t) break;
    if (!item.tween || !item.tween->alive || item.tween->finished) continue;
    // With parts starting at 0 and 1 and t at 1.2, the first gets its full length of 1 before the
    // second gets 0.2. At the end of the cycle parts are forced to finish, as rounding in the
    // summed times could leave one just short.
    item.tween->AdvanceTo(std::min(t - item.start, item.length), atEnd);
    if (!Same(expected)) return;
  }
}

void TweenNode::Apply(float fraction) {
  GameObject* object = target.Object();
  if (!object) {
    Kill();
    return;
  }
  Transform& transform = object->GetTransform();
  TweenValue value = TweenValue::Lerp(start, end, fraction);
  if (snapping) value = value.Rounded();
  switch (property) {
    case TweenProperty::Position: transform.SetPosition(value.As<Vector3>()); break;
    case TweenProperty::LocalPosition: transform.SetLocalPosition(value.As<Vector3>()); break;
    case TweenProperty::Rotation:
    case TweenProperty::LocalRotation: {
      const Quaternion rotation =
          rotateMode == RotateMode::FullAngle
              ? Quaternion::Euler(value.As<Vector3>())
              : Quaternion::Slerp(AsQuaternion(start), Quaternion::Euler(end.As<Vector3>()), fraction);
      if (property == TweenProperty::Rotation) {
        transform.SetRotation(rotation);
      } else {
        transform.SetLocalRotation(rotation);
      }
      break;
    }
    case TweenProperty::LocalScale: transform.SetLocalScale(value.As<Vector3>()); break;
    case TweenProperty::ShakePosition: {
      TweenValue shaken = TweenValue::Of(start.As<Vector3>() + ShakePath::Sample(shakePoints, fraction));
      transform.SetLocalPosition((snapping ? shaken.Rounded() : shaken).As<Vector3>());
      break;
    }
    case TweenProperty::Custom:
      if (set) set(value);
      break;
    case TweenProperty::Sequence: break;
  }
}

// Turns a position on the sequence's clock into a step: a part asked for 0.5 that has already run
// 0.3 advances by 0.2.
void TweenNode::AdvanceTo(float local, bool toEnd) { Advance(toEnd ? to_the_end : std::max(0.0f, local - Elapsed())); }

void TweenNode::RewindParts() {
  if (property != TweenProperty::Sequence) return;
  const std::uint32_t expected = generation;
  // Last first, so that the earliest part has the final word on a shared property. After moves
  // from 0 to 5 and from 5 to 8, this sets 5 and then 0; the other order would leave 5.
  for (std::size_t i = items.size(); i-- > 0;) {
    TweenNode* part = items[i].tween;
    if (!part || !part->alive) continue;
    part->Rewind();
    if (!Same(expected)) return;
  }
}

void TweenNode::Rewind() {
  const std::uint32_t expected = generation;
  if (property == TweenProperty::Sequence) {
    RewindParts();
  } else if (started) {
    Apply(0.0f);
  }
  if (!Same(expected)) return;
  delayElapsed = 0.0f;
  position = 0.0f;
  completedLoops = 0;
  finished = false;
}

}  // namespace Engine::Tween
