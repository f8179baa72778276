/*
 * Runs a menu with three states: closed, open, and open while counting down. Buttons, keys and a
 * focus loss all go through Open, Continue and Leave, which keep `open`, `counting` and the hold
 * in step. Open takes the hold; it is given back when the count runs out in Update or when the
 * scene is left.
 */
#include "play/pause/PauseMenu.h"

#include <cmath>
#include <string>

#include "lobby/PlayHandOver.h"
#include "platform/core/input/Input.h"
#include "platform/core/runtime/Runtime.h"
#include "play/VexloScene.h"

namespace Pelk::Vexlo {

namespace {

bool PausePressed(const Engine::Input& input) {
  return input.GetKeyDown(Engine::KeyCode::P) || input.GetKeyDown(Engine::KeyCode::Escape) ||
         input.GetGamepadButtonDown(Engine::GamepadButton::Start);
}

}  // namespace

void PauseMenu::Start() {
  if (continueBtn) continueBtn->onClick.AddListener([this] { Continue(); });
  if (restartBtn) restartBtn->onClick.AddListener([this] { Restart(); });
  if (lobbyBtn) lobbyBtn->onClick.AddListener([this] { BackToLobby(); });
  if (pauseBtn) pauseBtn->onClick.AddListener([this] { Open(); });
  if (hold) hold->onFocusLost = [this] { Open(); };
  if (page) page->SetActive(false);
}

bool PauseMenu::CanOpen() const {
  if (!hold || !controller) return false;
  // During the count the run is still held, but by this menu, so that hold does not stand in the
  // way of opening again.
  return !controller->ResultShows() && (!hold->IsHeld() || counting);
}

void PauseMenu::Open() {
  if (open && !counting) return;
  if (!CanOpen()) return;
  // Coming back from the count, the run is already held and this call changes nothing, so the time
  // scale saved by the first Hold survives.
  hold->Hold();
  open = true;
  counting = false;
  if (page) page->SetActive(true);
  if (buttons) buttons->SetActive(true);
  if (countTxt) countTxt->GetGameObject().SetActive(false);
  Dim(menu_dim);
}

void PauseMenu::Dim(float alpha) {
  if (Engine::UI::Image* image = dim.Get()) {
    Engine::Color color = image->GetColor();
    color.a = alpha;
    image->SetColor(color);
  }
}

void PauseMenu::Continue() {
  if (!open || counting) return;
  counting = true;
  countLeft = count_from * count_step_seconds;
  if (buttons) buttons->SetActive(false);
  if (countTxt) countTxt->GetGameObject().SetActive(true);
  Dim(count_dim);
  ShowCount();
}

void PauseMenu::ShowCount() {
  if (!countTxt) return;
  // Rounding up gives each number its full step: with steps of 1 second, 2.4 left shows 3, 2.0
  // shows 2 and 0.3 shows 1.
  const int shown = static_cast<int>(std::ceil(countLeft / count_step_seconds));
  countTxt->SetText(std::to_string(shown > 0 ? shown : 1));
}

void PauseMenu::Restart() { Leave(PlayHandOver::play_scene); }

void PauseMenu::BackToLobby() { Leave(PlayHandOver::lobby_scene); }

void PauseMenu::Leave(std::string_view scene) {
  // The song stops before the run is let go, so not a moment of it plays again.
  if (controller && controller->audioPlayer) controller->audioPlayer->Stop();
  if (hold) hold->Resume();
  open = false;
  counting = false;
  GetRuntime().LoadScene(scene);
}

void PauseMenu::Update() {
  const Engine::Input& input = GetRuntime().GetInput();
  if (counting) {
    // Game time stands still while the run is held, so the count needs unscaled time to move at
    // all.
    countLeft -= GetRuntime().Time().UnscaledDeltaTime();
    if (countLeft > 0.0f) {
      ShowCount();
      // Pausing again during the count goes back to the menu.
      if (PausePressed(input)) Open();
      return;
    }
    counting = false;
    open = false;
    if (page) page->SetActive(false);
    hold->Resume();
    return;
  }
  if (!PausePressed(input)) return;
  // The counting branch above has returned by now, so here the key starts the count.
  if (open) return Continue();
  if (controller && controller->ResultShows()) {
    if (input.GetKeyDown(Engine::KeyCode::Escape)) BackToLobby();
    return;
  }
  Open();
}

}  // namespace Pelk::Vexlo
