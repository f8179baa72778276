/*
 * Works out a widget's state from its interactable flag, the canvas groups above it and two lists
 * of pointer ids, then tints the target graphic to match. The pointer handlers update the lists
 * and tint again at once. The state is computed on demand and not stored, so the lists are the
 * only record of what the pointers do.
 */
#include "platform/ui/widgets/Selectable.h"

#include <algorithm>

#include "platform/core/object/GameObject.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Graphic.h"

namespace Engine::UI {

namespace {

bool Has(const std::vector<int>& ids, int id) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

void Add(std::vector<int>& ids, int id) {
  // Keeps each id once, however often the same pointer reports.
  if (!Has(ids, id)) ids.push_back(id);
}

}  // namespace

bool Selectable::IsInteractable() const { return interactable && CanvasGroup::AllowsInteraction(GetGameObject()); }

void Selectable::SetInteractable(bool value) {
  interactable = value;
  ApplyTint();
}

Selectable::State Selectable::CurrentState() const {
  // Disabled outranks the pointers, but the lists are still kept up, so a widget enabled under a
  // pointer shows Highlighted or Pressed straight away.
  if (!IsInteractable()) return State::Disabled;
  // Pressed while a pointer that went down here is held over the widget.
  for (int id : pressingPointers) {
    // The same id must be in both lists: pointer 1 pressed here but dragged off, with pointer 2
    // hovering, gives Highlighted.
    if (Has(hoveringPointers, id)) return State::Pressed;
  }
  return hoveringPointers.empty() ? State::Normal : State::Highlighted;
}

void Selectable::SetColors(const ColorBlock& value) {
  colors = value;
  ApplyTint();
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
  targetGraphic = graphic;
  ApplyTint();
}

bool Selectable::OnMoveStep(int) { return false; }

void Selectable::OnPointerEnter(const PointerEventData& event) {
  Add(hoveringPointers, event.pointerId);
  ApplyTint();
}

void Selectable::OnPointerExit(const PointerEventData& event) {
  std::erase(hoveringPointers, event.pointerId);
  ApplyTint();
}

void Selectable::OnPointerDown(const PointerEventData& event) {
  Add(pressingPointers, event.pointerId);
  ApplyTint();
}

void Selectable::OnPointerUp(const PointerEventData& event) {
  std::erase(pressingPointers, event.pointerId);
  ApplyTint();
}

void Selectable::Awake() {
  // A graphic set before Awake is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ApplyTint();
}

void Selectable::ApplyTint() {
  Graphic* graphic = targetGraphic.Get();
  if (!graphic) return;
  switch (CurrentState()) {
    case State::Normal: graphic->SetTint(colors.normal); break;
    case State::Highlighted: graphic->SetTint(colors.highlighted); break;
    case State::Pressed: graphic->SetTint(colors.pressed); break;
    case State::Disabled: graphic->SetTint(colors.disabled); break;
  }
}

}  // namespace Engine::UI
