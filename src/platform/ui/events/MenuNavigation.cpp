#include "platform/ui/events/MenuNavigation.h"

#include <algorithm>

#include "platform/core/input/Input.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/UISystem.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Graphic.h"

namespace Engine::UI {
namespace {

bool Down(const Input& input, KeyCode key, GamepadButton button) {
  return input.GetKeyDown(key) || input.GetGamepadButtonDown(button);
}

}  // namespace

Button* MenuNavigation::Chosen() const {
  if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
  const auto& buttons = rows[static_cast<std::size_t>(row)];
  if (column < 0 || column >= static_cast<int>(buttons.size())) return nullptr;
  return buttons[static_cast<std::size_t>(column)].Get();
}

void MenuNavigation::Update() {
  const Input& input = GetRuntime().GetInput();
  const bool held =
      input.GetKey(KeyCode::Return) || input.GetKey(KeyCode::Space) || input.GetGamepadButton(GamepadButton::A);
  if (pressId && !held) Release(false);
  if ((allowed && !allowed()) || UISystem::Of(*this).Events().Focused()) return;

  if (Down(input, KeyCode::UpArrow, GamepadButton::DPadUp)) Move(-1, 0);
  if (Down(input, KeyCode::DownArrow, GamepadButton::DPadDown)) Move(1, 0);
  if (Down(input, KeyCode::LeftArrow, GamepadButton::DPadLeft)) Move(0, -1);
  if (Down(input, KeyCode::RightArrow, GamepadButton::DPadRight)) Move(0, 1);
  const bool pressed = input.GetKeyDown(KeyCode::Return) || input.GetKeyDown(KeyCode::Space) ||
                       input.GetGamepadButtonDown(GamepadButton::A);
  Button* chosen = Chosen();
  if (pressed && chosen && !pressId) {
    pressId = UISystem::Of(*this).Events().PressObject(chosen->GetGameObject());
    // A tap within one frame presses and releases.
    if (!held) Release(false);
  }
}

void MenuNavigation::OnDestroy() {
  if (pressId) Release(true);
  if (Graphic* graphic = lit.Get()) graphic->SetColor(litColor);
}

void MenuNavigation::Move(int rowStep, int columnStep) {
  if (rows.empty()) return;
  if (!Chosen()) return Choose(0, 0);
  const int lastRow = static_cast<int>(rows.size()) - 1;
  const int newRow = std::clamp(row + rowStep, 0, lastRow);
  const int lastColumn = static_cast<int>(rows[static_cast<std::size_t>(newRow)].size()) - 1;
  Choose(newRow, std::clamp(column + columnStep, 0, std::max(lastColumn, 0)));
}

void MenuNavigation::Choose(int newRow, int newColumn) {
  row = newRow;
  column = newColumn;
  if (Graphic* graphic = lit.Get()) graphic->SetColor(litColor);
  lit.Reset();
  Button* chosen = Chosen();
  Graphic* graphic = chosen ? chosen->TargetGraphic() : nullptr;
  if (!graphic && chosen) graphic = chosen->GetComponent<Graphic>();
  if (!graphic) return;
  lit = *graphic;
  litColor = graphic->GetColor();
  graphic->SetColor(Color::Lerp(litColor, Color::White(), chosen_lightening));
}

void MenuNavigation::Release(bool cancelled) {
  const int id = *pressId;
  pressId.reset();
  if (auto* system = GetRuntime().FindSystem<UISystem>()) system->Events().ReleaseObject(id, cancelled);
}

}  // namespace Engine::UI
