#pragma once

#include <cstdint>

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/widgets/ProgressBar.h"
#include "platform/ui/widgets/Text.h"
#include "play/run/PlayRun.h"

namespace Pelk::Vexlo {

class VexloScene;

// The run's numbers on the screen while it plays: the score, the combo ("12×", shown from two
// cuts in a row on, with a short swell each time it grows) and the health bar beside the heart
// (full at the health the run started with, empty at 0). Labels change only when their number
// does; once the result shows, the score and combo give way to it.
class RunHud : public Engine::Component {
 public:
  static constexpr std::int32_t shown_combo = 2;
  static constexpr float swell_seconds = 0.2f;
  static constexpr float swell_scale = 1.3f;

  // From the scene; any label may be missing.
  Engine::Handle<VexloScene> controller;
  Engine::Handle<PlayRun> run;
  Engine::Handle<Engine::UI::Text> scoreTxt;
  Engine::Handle<Engine::UI::Text> comboTxt;
  Engine::Handle<Engine::UI::ProgressBar> healthBar;

  // "12×".
  static std::string ComboText(std::int32_t combo);

 protected:
  // After the frame's cuts and hits.
  void LateUpdate() override;

 private:
  void ShowCombo(std::int32_t combo);

  std::int32_t shownScore = -1;
  std::int32_t shownCombo = -1;
  float swellLeft = 0.0f;
};

}  // namespace Pelk::Vexlo
