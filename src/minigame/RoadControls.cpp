/*
 * Turns keys, pad buttons and stick flicks into clicks on the round's buttons, once a frame. The
 * buttons' own listeners do the rest, so no game rule lives here. Only the stick keeps state
 * between frames.
 */
#include "minigame/RoadControls.h"

#include <cmath>

#include "minigame/ButtonPress.h"
#include "minigame/GameUI.h"
#include "platform/core/input/Input.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace Pelk::Ombrin {

void RoadControls::Update() {
  GameUI* buttons = ui.Get();
  if (!buttons) return;
  const Engine::Input& input = GetRuntime().GetInput();
  using Engine::GamepadButton;
  using Engine::KeyCode;
  const auto pressed = [&input](KeyCode a, KeyCode b, GamepadButton pad) {
    return input.GetKeyDown(a) || input.GetKeyDown(b) || input.GetGamepadButtonDown(pad);
  };
  const Engine::Vector2 stick = input.GamepadStick(0);
  const float reach = std::max(std::fabs(stick.x), std::fabs(stick.y));
  // A push to 0.8 counts once. Easing to 0.5 and pushing again does nothing; the stick must first
  // fall to 0.3 or less. The gap between the thresholds keeps a trembling stick from firing
  // repeatedly.
  const bool flick = stickAtRest && reach >= flick_threshold;
  if (flick) stickAtRest = false;
  if (reach <= rest_threshold) stickAtRest = true;
  // One flick gives one direction: the longer axis wins, and an exact diagonal goes to left or
  // right.
  const bool flickX = flick && std::fabs(stick.x) >= std::fabs(stick.y);
  const bool flickY = flick && !flickX;

  if (pressed(KeyCode::LeftArrow, KeyCode::A, GamepadButton::DPadLeft) || (flickX && stick.x < 0.0f))
    ButtonPress::Click(buttons->leftBtn.Get());
  if (pressed(KeyCode::UpArrow, KeyCode::W, GamepadButton::DPadUp) || (flickY && stick.y > 0.0f))
    ButtonPress::Click(buttons->topBtn.Get());
  if (pressed(KeyCode::RightArrow, KeyCode::D, GamepadButton::DPadRight) || (flickX && stick.x > 0.0f))
    ButtonPress::Click(buttons->rightBtn.Get());
  if (pressed(KeyCode::DownArrow, KeyCode::S, GamepadButton::DPadDown) || (flickY && stick.y < 0.0f))
    ButtonPress::Click(buttons->bottomBtn.Get());
  if (pressed(KeyCode::Space, KeyCode::Return, GamepadButton::A)) ButtonPress::Click(buttons->attachBtn.Get());
  if (input.GetKeyDown(KeyCode::N) || input.GetGamepadButtonDown(GamepadButton::Start))
    ButtonPress::Click(buttons->newGameBtn.Get());
  if (input.GetKeyDown(KeyCode::Escape) || input.GetGamepadButtonDown(GamepadButton::B))
    ButtonPress::Click(buttons->backBtn.Get());
}

}  // namespace Pelk::Ombrin
