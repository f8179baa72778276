#pragma once

#include <array>

#include "lobby/HowToPlay.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Text.h"

namespace Engine {
class Scene;
}

namespace Engine::UI {
class MenuNavigation;
}

namespace Pelk::Vexlo {

// The lobby's choices for the next play, in a row of their own: the difficulty (Easy, Normal,
// Hard; the chosen one marked), No fail (on or off) and How to play, which opens the help page.
// Each choice is kept in the player's settings at once, so it stands as the last one made. The
// row joins the lobby's key and pad navigation where it lies on the screen; a finger presses the
// buttons as they are.
class PlayChoices : public Engine::Component {
 public:
  using Difficulty = PlayerSettings::Difficulty;

  static constexpr const char* object_name = "PlayChoices";
  static constexpr const char* help_button_name = "HowToPlayButton";
  static constexpr const char* no_fail_button_name = "NoFail";
  // The help page lies above the lobby's canvas, as its other pages do.
  static constexpr int help_sorting_order = 10;

  // The row on the lobby's canvas, its buttons added to the menu's rows, and the help page.
  static PlayChoices& Build(Engine::Scene& scene, Engine::GameObject& canvas, Engine::UI::MenuNavigation& menu);

  // Easy, Normal, Hard.
  std::array<Engine::Handle<Engine::UI::Button>, 3> difficultyBtns;
  std::array<Engine::Handle<Engine::GameObject>, 3> difficultyMarks;
  Engine::Handle<Engine::UI::Button> noFailBtn;
  Engine::Handle<Engine::UI::Text> noFailTxt;
  Engine::Handle<Engine::UI::Button> helpBtn;
  Engine::Handle<HowToPlay> help;

  void Choose(Difficulty difficulty);
  void ToggleNoFail();
  void OpenHelp();

 protected:
  // Shows the kept choices and wires the buttons.
  void Start() override;

 private:
  void Show();
};

}  // namespace Pelk::Vexlo
