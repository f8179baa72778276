/*
 * Copies the run's state to the labels and health bar once a frame, after the regular updates. The
 * last shown score and combo are kept so that text is rebuilt on a change alone; both begin at -1,
 * so a first value of 0 is written too.
 */
#include "play/hud/RunHud.h"

#include <algorithm>
#include <string>

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "play/VexloScene.h"

namespace Pelk::Vexlo {

std::string RunHud::ComboText(std::int32_t combo) { return std::to_string(combo) + "\u00d7"; }

void RunHud::LateUpdate() {
  const VexloScene* scene = controller.Get();
  if (!scene) return;
  // The result has the score and more; the labels would lie over it.
  const bool playing = !scene->ResultShows();
  if (scoreTxt && scoreTxt->GetGameObject().IsActiveSelf() != playing) scoreTxt->GetGameObject().SetActive(playing);
  if (!playing) {
    if (comboTxt) comboTxt->GetGameObject().SetActive(false);
    return;
  }
  if (scene->score != shownScore) {
    shownScore = scene->score;
    if (scoreTxt) scoreTxt->SetText(std::to_string(shownScore));
  }
  if (const PlayRun* record = run.Get()) ShowCombo(record->Combo());
  if (healthBar && scene->player) {
    const std::int32_t full = run ? run->rules.initialHealth : scene->initialHealth;
    // Health 3 of 5 fills 0.6 of the bar; a full value of 0 or less gives an empty bar instead of
    // a division by zero. The clamp covers health below 0 or above full.
    const float share = full > 0 ? static_cast<float>(scene->player->health) / static_cast<float>(full) : 0.0f;
    healthBar->SetFillAmount(std::clamp(share, 0.0f, 1.0f));
  }
}

void RunHud::ShowCombo(std::int32_t combo) {
  Engine::UI::Text* label = comboTxt.Get();
  if (!label) return;
  if (combo != shownCombo) {
    // Compared before shownCombo is overwritten, so a combo that drops does not swell.
    if (combo > shownCombo && combo >= shown_combo) swellLeft = swell_seconds;
    shownCombo = combo;
    label->GetGameObject().SetActive(combo >= shown_combo);
    if (combo >= shown_combo) label->SetText(ComboText(combo));
  }
  swellLeft = std::max(0.0f, swellLeft - GetRuntime().Time().UnscaledDeltaTime());
  // The swell shrinks evenly: with 0.1 s of the 0.2 s left the scale is 1 + 0.3 * 0.5 = 1.15.
  const float swell = 1.0f + (swell_scale - 1.0f) * swellLeft / swell_seconds;
  label->GetTransform().SetLocalScale(Engine::Vector3(swell, swell, 1.0f));
}

}  // namespace Pelk::Vexlo
