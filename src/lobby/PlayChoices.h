#pragma once

#include <array>
#include <vector>

#include "framework/events/Subscription.h"
#include "lobby/HowToPlay.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Selectable.h"
#include "platform/ui/widgets/Toggle.h"

namespace Engine {
class Scene;
}

namespace Pelk::Vexlo {

// The lobby's choices for the next play, beside the quick starts: the difficulty (Easy, Normal,
// Hard; the chosen one marked) and No fail; and How to play, which opens the help page. Each
// choice is kept in the player's settings at once, so it stands as the last one made; a change
// made elsewhere (the Settings page) shows here too. The lobby puts the widgets into its key and
// pad navigation where they lie; a finger presses them as they are.
class PlayChoices : public Engine::Component {
 public:
  using Difficulty = PlayerSettings::Difficulty;

  static constexpr const char* object_name = "PlayChoices";
  static constexpr const char* help_button_name = "HowToPlayButton";
  static constexpr const char* no_fail_name = "PlayNoFail";
  static constexpr const char* chosen_mark = "Chosen";
  // The help page lies above the lobby's canvas, as its other pages do.
  static constexpr int help_sorting_order = 10;

  // The choices on the lobby's canvas (the quick starts' row, right half; How to play in the
  // bottom row) and the help page.
  static PlayChoices& Build(Engine::Scene& scene, Engine::GameObject& canvas);

  // Easy, Normal, Hard.
  std::array<Engine::Handle<Engine::UI::Button>, 3> difficultyBtns;
  std::array<Engine::Handle<Engine::GameObject>, 3> difficultyMarks;
  Engine::Handle<Engine::UI::Toggle> noFailTg;
  Engine::Handle<Engine::UI::Button> helpBtn;
  Engine::Handle<HowToPlay> help;

  // The difficulty's three and No fail, left to right, for the lobby's navigation.
  std::vector<Engine::Handle<Engine::UI::Selectable>> Row() const;

  void Choose(Difficulty difficulty);
  void OpenHelp();

 protected:
  // Shows the kept choices, wires the widgets and follows later changes of the settings.
  void Start() override;
  void OnDestroy() override;

 private:
  void Show();
  void OnSettingsEvt(const SettingsEvt* evt);

  PelkGame::Framework::Subscription<SettingsEvt> settingsEvents;
};

}  // namespace Pelk::Vexlo
