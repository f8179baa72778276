/*
 * Lets callers steer a tween without owning it. A handle stores a slot number and the generation
 * the node had when the handle was made, and its methods look the node up afresh through Resolve
 * on each call, doing nothing or returning a neutral value when that fails. Changes are written
 * straight into the node, which reads them on its next step.
 */
#include "platform/tween/TweenHandle.h"

#include <algorithm>
#include <utility>

#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenNode.h"

namespace Engine::Tween {

TweenHandle::TweenHandle(TweenEngine& engine, TweenNode& node)
    : engine(&engine), engineLife(engine.Life()), slot(node.slot), generation(node.generation) {}

TweenNode* TweenHandle::Resolve() const {
  // The life token is shared, so it can be read after the engine is gone; it must be tested before
  // the engine pointer is used.
  if (!engineLife || !engineLife->alive) return nullptr;
  TweenNode* node = engine->NodeAt(slot);
  // Killing a node raises its generation. A handle made at generation 5 thus fails once the slot
  // is at 6, even when a new tween lives there.
  return node && node->IsAlive() && node->generation == generation ? node : nullptr;
}

bool TweenHandle::IsActive() const { return Resolve() != nullptr; }

bool TweenHandle::IsPlaying() const {
  const TweenNode* node = Resolve();
  return node && node->IsPlaying();
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
  if (TweenNode* node = Resolve()) node->ease = ease;
  return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
  if (TweenNode* node = Resolve()) node->delay = std::max(0.0f, seconds);
  return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops) {
  // For example, -5 is stored as -1, 0 as 1 and 3 as 3.
  if (TweenNode* node = Resolve()) node->loops = loops < 0 ? -1 : std::max(1, loops);
  return *this;
}

TweenHandle& TweenHandle::SetTimeScaleIndependent(bool independent) {
  if (TweenNode* node = Resolve()) node->independent = independent;
  return *this;
}

TweenHandle& TweenHandle::OnComplete(std::function<void()> callback) {
  // A second call replaces the earlier callback; they do not add up.
  if (TweenNode* node = Resolve()) node->onComplete = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnUpdate(std::function<void()> callback) {
  if (TweenNode* node = Resolve()) node->onUpdate = std::move(callback);
  return *this;
}

TweenHandle& TweenHandle::OnStepComplete(std::function<void()> callback) {
  if (TweenNode* node = Resolve()) node->onStepComplete = std::move(callback);
  return *this;
}

void TweenHandle::Pause() {
  TweenNode* node = Resolve();
  // The frame pass looks at the flag of top-level nodes only, so setting it on a part would not
  // stop the part.
  if (node && !node->Parent()) node->paused = true;
}

void TweenHandle::Play() {
  TweenNode* node = Resolve();
  if (node && !node->Parent()) node->paused = false;
}

void TweenHandle::Kill(bool complete) {
  TweenNode* node = Resolve();
  if (!node || node->Parent()) return;
  if (complete) {
    node->Complete();
  } else {
    node->Kill();
  }
}

float TweenHandle::Duration() const {
  TweenNode* node = Resolve();
  return node ? node->CycleDuration() : 0.0f;
}

int TweenHandle::CompletedLoops() const {
  const TweenNode* node = Resolve();
  return node ? node->CompletedLoops() : 0;
}

}  // namespace Engine::Tween
