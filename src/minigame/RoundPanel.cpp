/*
 * Judges the round each frame and fills in the end panel once. The state never returns to Playing
 * here, so the first check keeps a finished round from being judged or shown again.
 */
#include "minigame/RoundPanel.h"

#include <string>

#include "minigame/GameManager.h"
#include "minigame/TargetManager.h"
#include "platform/core/object/GameObject.h"

namespace Pelk::Ombrin {

void RoundPanel::LateUpdate() {
  const GameManager* manager = parts.manager.Get();
  if (state != RoundJudge::State::Playing || !manager || manager->cellList.empty()) return;
  RoundJudge::Read(*manager, road);
  state = RoundJudge::Judge(road);
  if (state == RoundJudge::State::Playing) return;
  // Each entry still in the list counts as left, so with 10 created and 3 remaining the label
  // reads "Gems 7/10".
  const int left = static_cast<int>(manager->targetManager->targets.size());
  if (auto* title = parts.title.Get())
    title->SetText(state == RoundJudge::State::Complete ? "Road complete" : "Road blocked");
  if (auto* gems = parts.gems.Get())
    gems->SetText("Gems " + std::to_string(manager->targetCreateCountEveryTime - left) + "/" +
                  std::to_string(manager->targetCreateCountEveryTime));
  if (auto* group = parts.roundButtons.Get()) group->SetInteractable(false);
  if (auto* panel = parts.panel.Get()) panel->SetActive(true);
}

}  // namespace Pelk::Ombrin
