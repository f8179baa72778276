#pragma once

#include "platform/core/object/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/ProgressBar.h"
#include "play/PlayOptions.h"
#include "play/VexloScene.h"
#include "play/controls/JoystickInput.h"
#include "play/hud/HitFeedback.h"
#include "play/pause/PlayHold.h"
#include "play/run/PlayRun.h"

namespace Engine {
class Scene;
}

namespace Pelk::Vexlo {

// The parts of the play scene that answer the player around the run: the numbers on the screen,
// the flash of a hit, the song's name, the result's lines, the pause menu and the first-run help.
// Each adds its objects and wires them to the controller and the run; the layout is in canvas units
// of the scene's 1280 x 720 reference.
class RunSceneParts {
 public:
  static constexpr const char* pause_page_name = "PauseMenu";
  static constexpr const char* pause_button_name = "Pause";
  static constexpr const char* lobby_button_name = "Lobby";
  // Above the scene's canvas; the help above the pause menu.
  static constexpr int pause_sorting_order = 5;
  static constexpr int help_sorting_order = 6;

  struct Panel {
    Engine::GameObject& panel;
    Engine::GameObject& heart;
  };

  // The score and the combo over the panel, the health bar beside the heart, and what keeps them.
  static void AddHud(const Panel& panel, VexloScene& controller, PlayRun& run);
  // The red edges of a hit over the canvas (under what is added after it) and the camera's shake;
  // the heart to pulse is the caller's to add once the panel is built.
  static HitFeedback& AddHitFeedback(Engine::GameObject& canvas, Engine::Camera& camera, PlayRun& run);
  // The song's title and artist as the run begins.
  static void AddSongBanner(Engine::GameObject& canvas);
  // The result's lines in the dialog's box (beside its "Score: N" and Replay), filled when the run
  // finishes, and its button back to the lobby, for the caller to wire.
  static Engine::UI::Button& AddResultLines(Engine::GameObject& box, PlayRun& run);
  // The hold, the pause menu on its own canvas and its on-screen button in the panel, and the
  // first-run help drawn for the scheme shown; `sticks` are off in the button scheme.
  static void AddPauseAndHelp(Engine::Scene& scene, const Panel& panel, VexloScene& controller, JoystickInput& sticks,
                              const PlayOptions& options, bool holdButtons);
};

}  // namespace Pelk::Vexlo
