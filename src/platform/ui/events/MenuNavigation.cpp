/*
 * Keeps one choice within rows of widgets and turns key and pad input into moves of that choice
 * and presses of the chosen widget. Update ends a finished press, refreshes the frame, then
 * handles arrows and finally the press, so an arrow and Enter in one frame press the newly chosen
 * widget. The choice is a handle that counts only while ChosenPlace finds it in the rows, which
 * lets the rows change without notice. Presses go through the event router, and pressId holds the
 * one under way.
 */
#include "platform/ui/events/MenuNavigation.h"

#include <algorithm>

#include "platform/core/input/Input.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Graphic.h"
#include "platform/ui/widgets/Selectable.h"

namespace Engine::UI {
namespace {

bool Down(const Input& input, KeyCode key, GamepadButton button) {
  return input.GetKeyDown(key) || input.GetGamepadButtonDown(button);
}

}  // namespace

std::optional<MenuNavigation::Place> MenuNavigation::ChosenPlace() const {
  const Selectable* widget = chosen.Get();
  // Without this test an emptied slot in the rows would match an emptied choice.
  if (!widget) return std::nullopt;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    for (std::size_t c = 0; c < rows[r].size(); ++c) {
      if (rows[r][c].Get() == widget) return Place{static_cast<int>(r), static_cast<int>(c)};
    }
  }
  return std::nullopt;
}

Selectable* MenuNavigation::Chosen() const { return ChosenPlace() ? chosen.Get() : nullptr; }

bool MenuNavigation::Choose(const Selectable& widget) {
  for (const auto& row : rows) {
    for (const Handle<Selectable>& slot : row) {
      if (slot.Get() != &widget) continue;
      ChooseWidget(slot.Get());
      return true;
    }
  }
  return false;
}

void MenuNavigation::Update() {
  const Input& input = GetRuntime().GetInput();
  const bool held =
      input.GetKey(KeyCode::Return) || input.GetKey(KeyCode::Space) || input.GetGamepadButton(GamepadButton::A);
  // Comes before the early return below, so a key let go while the menu is blocked still releases
  // its widget.
  if (pressId && !held) Release(false);
  // A choice taken out of the rows takes its frame along.
  if (RectTransform* frame = focusFrame.Get(); frame && frame->GetGameObject().IsActiveSelf() && !Chosen()) ShowFrame();
  // An empty `allowed` counts as yes.
  if ((allowed && !allowed()) || UISystem::Of(*this).Events().Focused()) return;

  if (Down(input, KeyCode::UpArrow, GamepadButton::DPadUp)) Move(-1, 0);
  if (Down(input, KeyCode::DownArrow, GamepadButton::DPadDown)) Move(1, 0);
  for (const int step : {-1, 1}) {
    if (!Down(input, step < 0 ? KeyCode::LeftArrow : KeyCode::RightArrow,
              step < 0 ? GamepadButton::DPadLeft : GamepadButton::DPadRight))
      continue;
    Selectable* widget = Chosen();
    if (!widget || !widget->OnMoveStep(step)) Move(0, step);
  }
  const bool pressed = input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Space) ||
                       input.GetGamepadButtonDown(GamepadButton::A);
  Selectable* widget = Chosen();
  // While a press is under way, a second press key going down starts no other.
  if (pressed && widget && !pressId) {
    pressId = UISystem::Of(*this).Events().PressObject(widget->GetGameObject());
    // A tap within one frame presses and releases.
    if (!held) Release(false);
  }
}

void MenuNavigation::OnDestroy() {
  if (pressId) Release(true);
  // Gives the graphic its own colour back, as it may outlive this component.
  if (Graphic* graphic = lit.Get()) graphic->SetColor(litColor);
}

void MenuNavigation::Move(int rowStep, int columnStep) {
  const std::optional<Place> place = ChosenPlace();
  if (!place) {
    // From the first widget there is.
    for (const auto& row : rows) {
      if (!row.empty()) return ChooseWidget(row.front().Get());
    }
    return;
  }
  // Past empty rows, to the next one with a widget; none: the row stays.
  int newRow = place->row;
  // The test of rowStep also keeps a sideways move, whose step is 0, from looping forever.
  for (int r = place->row + rowStep; rowStep != 0 && r >= 0 && r < static_cast<int>(rows.size()); r += rowStep) {
    if (rows[static_cast<std::size_t>(r)].empty()) continue;
    newRow = r;
    break;
  }
  const int lastColumn = static_cast<int>(rows[static_cast<std::size_t>(newRow)].size()) - 1;
  // From column 3 into a row of two widgets, lastColumn is 1 and the choice lands on column 1. At
  // either end of a row a sideways step stays put.
  const int newColumn = std::clamp(place->column + columnStep, 0, std::max(lastColumn, 0));
  ChooseWidget(rows[static_cast<std::size_t>(newRow)][static_cast<std::size_t>(newColumn)].Get());
}

void MenuNavigation::ChooseWidget(Selectable* widget) {
  // The old colour goes back before a new one is read: choosing the same widget twice would
  // otherwise save the lightened colour as its own and lighten it further.
  if (Graphic* graphic = lit.Get()) graphic->SetColor(litColor);
  lit.Reset();
  chosen = widget;
  // Needs `chosen` already set, since ShowFrame asks Chosen where to go.
  ShowFrame();
  Graphic* graphic = widget ? widget->TargetGraphic() : nullptr;
  if (!graphic && widget) graphic = widget->GetComponent<Graphic>();
  if (!graphic) return;
  lit = *graphic;
  litColor = graphic->GetColor();
  // A channel at 0.2 shows at 0.2 + 0.8 * 0.35 = 0.48.
  graphic->SetColor(Color::Lerp(litColor, Color::White(), chosen_lightening));
}

void MenuNavigation::ShowFrame() {
  RectTransform* frame = focusFrame.Get();
  if (!frame) return;
  Selectable* widget = Chosen();
  frame->GetGameObject().SetActive(widget != nullptr);
  if (widget) frame->GetTransform().SetParent(&widget->GetTransform(), false);
}

void MenuNavigation::Release(bool cancelled) {
  const int id = *pressId;
  // Cleared before the router runs the widget's handlers, so a call that comes back here during
  // them finds no press to release again.
  pressId.reset();
  if (auto* system = GetRuntime().FindSystem<UISystem>()) system->Events().ReleaseObject(id, cancelled);
}

}  // namespace Engine::UI
