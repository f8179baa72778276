/*
 * Forwards additions to the sequence's node, doing nothing when a handle no longer resolves, and
 * returns the sequence so calls can be chained.
 */
#include "platform/tween/Sequence.h"

#include "platform/tween/TweenNode.h"

namespace Engine::Tween {

Sequence& Sequence::Append(const TweenHandle& tween) {
  TweenNode* sequence = Resolve();
  TweenNode* part = tween.Resolve();
  if (sequence && part) sequence->Append(*part);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  if (TweenNode* sequence = Resolve()) sequence->AppendInterval(seconds);
  return *this;
}

}  // namespace Engine::Tween
