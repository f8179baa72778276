#pragma once

#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "play/pause/PlayHold.h"

namespace Pelk::Vexlo {

class VexloScene;

// The pause menu over the dimmed scene: Continue, Restart and Back to the lobby (a finger, or the
// arrows or D-pad to choose and Enter, Space or A to press). P, Escape or a pad's Start open it
// while the run plays, and so does a focus loss or the on-screen pause button; the same keys, or
// Continue, let the run go on after a 3-2-1 count, the run held until the count ends. Restart and
// Back to the lobby stop the song and leave the scene. While the result shows, Escape leads back
// to the lobby as the Back button does. The menu never opens over the result or while the run is
// held for something else (the first-run help).
class PauseMenu : public Engine::Component {
 public:
  static constexpr int count_from = 3;
  // Unscaled seconds each number of the count shows.
  static constexpr float count_step_seconds = 1.0f;
  static constexpr float menu_dim = 0.6f;
  static constexpr float count_dim = 0.25f;

  // From the scene.
  Engine::Handle<PlayHold> hold;
  Engine::Handle<VexloScene> controller;
  // The page: the dim, the buttons and the count; inactive while the menu is closed.
  Engine::Handle<Engine::GameObject> page;
  // The menu's box with its buttons, put away during the count.
  Engine::Handle<Engine::GameObject> buttons;
  // The dim over the scene: lighter during the count, so the balls to come show.
  Engine::Handle<Engine::UI::Image> dim;
  Engine::Handle<Engine::UI::Button> continueBtn;
  Engine::Handle<Engine::UI::Button> restartBtn;
  Engine::Handle<Engine::UI::Button> lobbyBtn;
  // On screen beside Back, for a finger.
  Engine::Handle<Engine::UI::Button> pauseBtn;
  Engine::Handle<Engine::UI::Text> countTxt;

  void Open();
  // Starts the count; the run goes on when it ends.
  void Continue();
  void Restart();
  void BackToLobby();

  bool IsOpen() const { return open; }
  bool IsCounting() const { return counting; }

 protected:
  void Start() override;
  void Update() override;

 private:
  bool CanOpen() const;
  void ShowCount();
  void Dim(float alpha);
  void Leave(std::string_view scene);

  bool open = false;
  bool counting = false;
  float countLeft = 0.0f;
};

}  // namespace Pelk::Vexlo
