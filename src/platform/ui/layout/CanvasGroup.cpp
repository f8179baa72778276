/*
 * Answers what the groups above an object add up to by walking from it to the root on each call;
 * nothing is cached, so a changed group or parent counts at the next query.
 */
#include "platform/ui/layout/CanvasGroup.h"

#include "platform/core/math/FloatMath.h"
#include "platform/core/object/GameObject.h"

namespace Engine::UI {

namespace {

// Each enabled group from the object up to its root, until visit returns false.
template <class Visit>
void ForEachGroupUp(const GameObject& object, Visit visit) {
  for (const Transform* at = &object.GetTransform(); at; at = at->Parent()) {
    const auto* group = at->GetGameObject().GetComponent<CanvasGroup>();
    // A disabled group is skipped, but the walk goes on to its ancestors.
    if (group && group->IsEnabled() && !visit(*group)) return;
  }
}

}  // namespace

void CanvasGroup::SetAlpha(float value) { alpha = FloatMath::Clamp01(value); }

float CanvasGroup::CombinedAlpha(const GameObject& object) {
  float product = 1.0f;
  ForEachGroupUp(object, [&product](const CanvasGroup& group) {
    product *= group.Alpha();
    // Goes on to the root: groups of 0.5 and 0.4 give 0.2.
    return true;
  });
  return product;
}

bool CanvasGroup::AllowsPointers(const GameObject& object) {
  bool allows = true;
  // The assigned value is also the answer to the walk, so the first false ends it and no group
  // further up can overwrite it. With no group the result stays true.
  ForEachGroupUp(object, [&allows](const CanvasGroup& group) { return allows = group.BlocksRaycasts(); });
  return allows;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
  bool allows = true;
  ForEachGroupUp(object, [&allows](const CanvasGroup& group) { return allows = group.IsInteractable(); });
  return allows;
}

}  // namespace Engine::UI
