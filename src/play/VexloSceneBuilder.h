#pragma once

#include "lobby/LobbyLook.h"
#include "platform/core/math/Color.h"
#include "platform/core/math/Vector3.h"
#include "play/PlayOptions.h"

namespace Engine {
class Runtime;
class Scene;
}  // namespace Engine

namespace Pelk::Vexlo {

// The play scene "Vexlo/Scenes/Vexlo", built in code: y up, the figure at z 0, balls coming from +z
// toward the camera behind it. The app-wide objects first, then the palette background (gradient
// sky, road, spark rings, triangles), the camera following the figure, the figure with its split
// lines, the spawner with eight ball templates, the beat halo and rings where balls appear, and the
// interface: health, progress, back, the controls the options choose (the two sticks and the slide
// area, or the eight hold buttons) and the result dialog. Keys and a pad's buttons work the widgets
// a finger does: Escape or Back the back button, Enter, Space or Start the dialog's replay, and in
// the button scheme W A S D or the D-pad the move buttons, the arrows or X Y B A the split buttons.
// The runtime needs a RenderWorld and a UISystem while the scene lives; the layout is in canvas
// units of a 1280 x 720 reference.
class VexloSceneBuilder {
 public:
  static constexpr Engine::Vector3 figure_rest{0.0f, 1.6f, 0.0f};
  static constexpr float ball_speed = 12.0f;
  static constexpr float start_z = 24.0f;
  static constexpr float paly_delay = 2.0f;
  // A ball made when the clock reaches a slot must reach the figure on that slot's beat as heard,
  // and the song starts palyDelay after the clock.
  static_assert(start_z / ball_speed == paly_delay, "travel time from startZ to the figure must equal palyDelay");
  static constexpr const auto& palette = LobbyLook::palette;
  static constexpr int initial_health = 5;
  // Object names, for finding them.
  static constexpr const char* controller_name = "VexloScene";
  static constexpr const char* figure_name = "Player";
  static constexpr const char* spawner_name = "BallLevel";
  static constexpr const char* dialog_name = "SettleDialog";

  static void Register(Engine::Runtime& runtime, PlayOptions options = {});
  static void Build(Engine::Scene& scene, const PlayOptions& options = {});
  // The sky, the road and the rings of play, without the play and slower, with a camera of their
  // own: what the lobby shows behind its menu (see LobbySceneBuilder::Backdrop).
  static void AddBackdrop(Engine::Scene& scene);
};

}  // namespace Pelk::Vexlo
