#pragma once

#include "platform/core/object/Component.h"

namespace Engine {
class GameObject;
}

namespace Engine::UI {

// Settings for a whole branch of the interface: its alpha multiplies the colour of every graphic
// under it (nested groups multiply), and it can take pointer events and interaction away from
// everything under it. A disabled group has no effect.
class CanvasGroup : public Component {
 public:
  float Alpha() const { return alpha; }
  // Clamped to 0..1.
  void SetAlpha(float value);
  bool IsInteractable() const { return interactable; }
  void SetInteractable(bool value) { interactable = value; }
  // When false, pointers pass through the graphics under the group to whatever lies beneath.
  bool BlocksRaycasts() const { return blocksRaycasts; }
  void SetBlocksRaycasts(bool value) { blocksRaycasts = value; }

  // The product of the alphas of the groups on the object and its ancestors.
  static float CombinedAlpha(const GameObject& object);
  // False when a group on the object or an ancestor lets pointers through.
  static bool AllowsPointers(const GameObject& object);
  // False when a group on the object or an ancestor is not interactable.
  static bool AllowsInteraction(const GameObject& object);

 private:
  float alpha = 1.0f;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace Engine::UI
