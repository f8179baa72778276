#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "lobby/PlayerSettings.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"

namespace Engine::UI {
class Button;
class MenuNavigation;
class Selectable;
class Slider;
class Text;
class Toggle;
}  // namespace Engine::UI

namespace Pelk::Vexlo {

// The lobby's Settings page: the player's settings (PlayerSettings) shown on their controls and
// changed through them, each change saved and in effect at once (see SettingsApplier); the
// control scheme and the difficulty reach the next play. The page's own object is the page,
// shown while it is open. Keys and a pad work it as the lobby (MenuNavigation: arrows or D-pad,
// left and right move a slider, Enter, Space or A press); Escape, a pad's B or Back, and its Back
// button close it. While it is open the lobby's keys stand still (LobbyScene::PageOpen).
class SettingsPage : public Engine::Component {
 public:
  static constexpr const char* title = "Settings";
  static constexpr std::int32_t volume_step = 5;
  static constexpr std::int32_t offset_step = 5;

  // The child of a choice button shown while its choice is the setting's.
  static constexpr const char* chosen_mark = "ChosenMark";

  // Set by the builder. A row of choice buttons holds one button per choice, in the order of
  // the setting's values; the one chosen shows its chosen_mark.
  Engine::Handle<Engine::UI::Slider> musicVolume;
  Engine::Handle<Engine::UI::Slider> effectsVolume;
  Engine::Handle<Engine::UI::Slider> audioOffset;
  Engine::Handle<Engine::UI::Slider> visualOffset;
  // Beside each slider: its value ("80%", "+20 ms"; the effects volume says "muted" while the
  // sound is switched off).
  Engine::Handle<Engine::UI::Text> musicVolumeText;
  Engine::Handle<Engine::UI::Text> effectsVolumeText;
  Engine::Handle<Engine::UI::Text> audioOffsetText;
  Engine::Handle<Engine::UI::Text> visualOffsetText;
  std::array<Engine::Handle<Engine::UI::Button>, 2> controlsChoices;
  std::array<Engine::Handle<Engine::UI::Button>, 3> effectsChoices;
  std::array<Engine::Handle<Engine::UI::Button>, 3> difficultyChoices;
  std::array<Engine::Handle<Engine::UI::Button>, 3> antialiasingChoices;
  Engine::Handle<Engine::UI::Toggle> fullscreenTg;
  Engine::Handle<Engine::UI::Toggle> noFailTg;
  Engine::Handle<Engine::UI::Button> backBtn;
  Engine::Handle<Engine::UI::MenuNavigation> menu;
  // Told each time the page closes; may be empty.
  std::function<void()> onClosed;

  // Shows the page with the settings as they are, the first control chosen for the keys.
  void Open();
  void Close();
  bool IsOpen() const;

  // "+20 ms", "0 ms", "-35 ms".
  static std::string OffsetText(std::int32_t ms);

 protected:
  // Wires the controls.
  void Start() override;
  // Escape, B and Back close the page.
  void Update() override;

 private:
  // Every control shows its setting, without telling anyone.
  void ShowSettings();
  template <std::size_t N, class Choice, class Set>
  void WireChoices(const std::array<Engine::Handle<Engine::UI::Button>, N>& buttons, Set set);
  template <std::size_t N>
  static void ShowChoice(const std::array<Engine::Handle<Engine::UI::Button>, N>& buttons, std::size_t chosen);

  PlayerSettings settings;
};

}  // namespace Pelk::Vexlo
