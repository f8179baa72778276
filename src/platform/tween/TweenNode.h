#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/tween/Ease.h"
#include "platform/tween/RotateMode.h"
#include "platform/tween/ShakePath.h"
#include "platform/tween/TweenTarget.h"
#include "platform/tween/TweenValue.h"

namespace Engine::Tween {

enum class TweenProperty {
  Position,
  LocalPosition,
  Rotation,
  LocalRotation,
  LocalScale,
  ShakePosition,
  Custom,
  Sequence
};

// One tween or sequence as the engine runs it; the engine owns it and callers reach it through a
// TweenHandle. A node is never freed while the frame's tween pass or one of its callbacks may be
// running: a killed node only turns dead (handles read inactive) until the engine recycles it.
//
// Time of a tween: the start delay once, then `loops` cycles of `duration` seconds (-1: forever).
// The start value is taken from the target when the delay is over; each cycle runs from it again.
class TweenNode {
 public:
  using Callback = std::function<void()>;
  using Getter = std::function<TweenValue()>;
  using Setter = std::function<void(const TweenValue&)>;

  // A part of a sequence: a tween, or an interval when tween is null.
  struct SequenceItem {
    TweenNode* tween = nullptr;
    float start = 0.0f;
    float length = 0.0f;
  };

  explicit TweenNode(std::uint32_t slot) : slot(slot) {}
  TweenNode(const TweenNode&) = delete;
  TweenNode& operator=(const TweenNode&) = delete;

  // Makes this a fresh, live tween; storage of earlier use is kept.
  void Prepare(TweenProperty kind, TweenTarget tweenTarget, float seconds);
  // Drops what a dead node still holds (callbacks, accessors, target, sequence parts).
  void Release();

  // Moves the tween on by dt seconds; this may end it (and call its callbacks).
  void Advance(float dt);
  // Jumps to the end value (taking the start value first if it never started), calls the
  // completion callback and dies.
  void Complete();
  // Dies without callbacks, with all the parts of a sequence.
  void Kill();

  // Adds a tween that has not started to a sequence that has not started; false otherwise.
  bool Append(TweenNode& tween);
  bool AppendInterval(float seconds);

  bool IsAlive() const { return alive; }
  // Released and not made again yet: free for a new tween.
  bool IsReleased() const { return released; }
  // Alive, and neither it nor a sequence holding it is paused.
  bool IsPlaying() const;
  // One cycle; for a sequence the sum of its parts.
  float CycleDuration();
  int CompletedLoops() const { return completedLoops; }
  const TweenNode* Parent() const { return parent; }
  const std::vector<SequenceItem>& Parts() const { return items; }
  const TweenTarget& Target() const { return target; }

  const std::uint32_t slot;
  std::uint32_t generation = 0;

  // Settings, free to change until the tween ends.
  Ease ease = Ease::Unset;
  float delay = 0.0f;
  // -1 forever; inside a sequence at least one.
  int loops = 1;
  bool paused = false;
  // Runs on unscaled time.
  bool independent = false;
  // Values rounded to whole units.
  bool snapping = false;
  RotateMode rotateMode = RotateMode::Shortest;
  Callback onComplete;
  Callback onUpdate;
  Callback onStepComplete;

  // What the tween moves: start is taken at its start unless fixedStart, end is the target value.
  TweenValue start;
  TweenValue end;
  bool fixedStart = false;
  Getter get;
  Setter set;
  ShakePath::Settings shake;

 private:
  bool Same(std::uint32_t expected) const { return alive && generation == expected; }
  bool Notify(const Callback& callback);
  int EffectiveLoops() const;
  // Delay plus every cycle: the room the tween takes in a sequence.
  float TotalLength();
  float Elapsed() const;
  void Startup();
  void Layout();
  // Shows time t of the current cycle.
  void Render(float t);
  void Apply(float fraction);
  // Inside a sequence: moves to local time (its delay included), or to its very end.
  void AdvanceTo(float local, bool toEnd);
  // A sequence's new cycle: its parts, last first, back to their start values.
  void RewindParts();
  void Rewind();

  bool alive = false;
  bool released = false;
  bool started = false;
  // Inside a sequence: ran to its end in the sequence's current cycle.
  bool finished = false;
  TweenNode* parent = nullptr;
  TweenProperty property = TweenProperty::Custom;
  TweenTarget target;
  float duration = 0.0f;
  float delayElapsed = 0.0f;
  float position = 0.0f;
  int completedLoops = 0;
  std::vector<Vector3> shakePoints;
  std::vector<SequenceItem> items;
};

}  // namespace Engine::Tween
