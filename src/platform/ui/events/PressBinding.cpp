/*
 * Polls the bound keys and pad buttons each Update and keeps at most one router press for all of
 * them, its id held in pressId from press to release.
 */
#include "platform/ui/events/PressBinding.h"

#include <algorithm>
#include <utility>

#include "platform/core/input/Input.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/UISystem.h"

namespace Engine::UI {

// A press under way goes on only if one of the new keys or buttons is held at the next Update;
// otherwise it is released there as usual.
void PressBinding::Bind(std::vector<KeyCode> boundKeys, std::vector<GamepadButton> boundPadButtons) {
  keys = std::move(boundKeys);
  padButtons = std::move(boundPadButtons);
}

void PressBinding::Update() {
  const Input& input = GetRuntime().GetInput();
  const bool held = std::ranges::any_of(keys, [&input](KeyCode key) { return input.GetKey(key); }) ||
                    std::ranges::any_of(padButtons, [&input](GamepadButton b) { return input.GetGamepadButton(b); });
  const bool tapped =
      std::ranges::any_of(keys, [&input](KeyCode key) { return input.GetKeyDown(key); }) ||
      std::ranges::any_of(padButtons, [&input](GamepadButton b) { return input.GetGamepadButtonDown(b); });
  // `held` also starts a press for a key that was already down when it was bound; `tapped` catches
  // one that went down and up within the frame.
  if (!pressId && (held || tapped)) pressId = UISystem::Of(*this).Events().PressObject(GetGameObject());
  if (pressId && !held) Release(false);
}

void PressBinding::OnDestroy() {
  if (pressId) Release(true);
}

void PressBinding::Release(bool cancelled) {
  const int id = *pressId;
  // Cleared first, so handlers run by the release see IsPressing as false.
  pressId.reset();
  if (auto* system = GetRuntime().FindSystem<UISystem>()) system->Events().ReleaseObject(id, cancelled);
}

}  // namespace Engine::UI
