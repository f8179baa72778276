/*
 * Builds the settings page from code: a panel with nine evenly spaced rows, a title above them and
 * a Back button below. The row helpers make the widgets, and Build stores handles to them in the
 * SettingsPage component, which does the wiring and fills in the values later. The menu's rows are
 * made from those same handles, so they come after all the controls. The page is left hidden at
 * the end.
 */
#include "lobby/SettingsPageBuilder.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

#include "lobby/LobbyLook.h"
#include "lobby/PlayerSettings.h"
#include "lobby/SettingsPage.h"
#include "platform/core/object/GameObject.h"
#include "platform/ui/events/MenuNavigation.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Slider.h"
#include "platform/ui/widgets/Text.h"
#include "platform/ui/widgets/Toggle.h"

namespace Pelk::Vexlo {

using Engine::GameObject;
using Engine::UI::Rect;
using Alignment = Engine::UI::Text::Alignment;

namespace {

constexpr Rect panel_rect{190.0f, 30.0f, 900.0f, 660.0f};
// Inside the panel: the title on top, then one row per setting from row_top down, Back at the
// bottom. Each row: its name, its control, the value (sliders only).
constexpr Rect title_rect{0.0f, 600.0f, 900.0f, 50.0f};
// Heights count up from the panel's bottom, so later rows have smaller y values. Row 0 spans 540
// to 584, under the title at 600; row 8 starts at 108, above Back, which ends at 76. A row 9 would
// start at 54 and overlap Back.
constexpr float row_top = 540.0f;
constexpr float row_step = 54.0f;
constexpr float row_height = 44.0f;
constexpr float label_x = 40.0f;
constexpr float label_width = 250.0f;
// Controls span 300 to 640, and the value text follows from 668 to 768.
constexpr float control_x = 300.0f;
constexpr float control_width = 340.0f;
constexpr float value_x = 668.0f;
constexpr float value_width = 100.0f;
constexpr float choice_gap = 10.0f;
constexpr float toggle_size = 40.0f;
constexpr Rect back_rect{370.0f, 20.0f, 160.0f, 56.0f};
// Under a choice button while it is the setting's.
constexpr float mark_height = 5.0f;

float RowY(int row) { return row_top - row_step * static_cast<float>(row); }

void AddLabel(GameObject& panel, int row, const char* text) {
  LobbyLook::AddText(panel, "Label", {label_x, RowY(row), label_width, row_height}, text, LobbyLook::small_font_size,
                     Alignment::MiddleLeft);
}

// Refers to widgets owned by the panel's objects; Build uses it only to pass them on to the page's
// handles.
struct SliderRow {
  Engine::UI::Slider& slider;
  Engine::UI::Text& value;
};

SliderRow AddSliderRow(GameObject& panel, int row, const char* name, const char* label, int low, int high, int step) {
  AddLabel(panel, row, label);
  auto& slider = LobbyLook::AddSlider(panel, name, {control_x, RowY(row), control_width, row_height});
  slider.SetRange(low, high, step);
  // The value starts empty and is filled when SettingsPage::ShowSettings runs.
  auto& value = LobbyLook::AddText(panel, "Value", {value_x, RowY(row), value_width, row_height}, "",
                                   LobbyLook::small_font_size, Alignment::MiddleLeft);
  return {slider, value};
}

// The buttons share the control's width equally, with a gap between them. Two buttons are (340 -
// 10) / 2 = 165 wide; three are (340 - 20) / 3, about 106.7, and start at 300, 416.7 and 533.3,
// the last ending at 640. The captions must follow the order of the setting's values, because
// SettingsPage turns a button's index into the value.
template <std::size_t N>
std::array<Engine::Handle<Engine::UI::Button>, N> AddChoiceRow(GameObject& panel, int row, const char* label,
                                                               const std::array<const char*, N>& captions) {
  AddLabel(panel, row, label);
  const float width = (control_width - choice_gap * static_cast<float>(N - 1)) / static_cast<float>(N);
  std::array<Engine::Handle<Engine::UI::Button>, N> buttons;
  for (std::size_t i = 0; i < N; ++i) {
    const Rect r{control_x + (width + choice_gap) * static_cast<float>(i), RowY(row), width, row_height};
    auto& button =
        LobbyLook::AddButton(panel, captions[i], r, captions[i], LobbyLook::button_color, LobbyLook::small_font_size);
    // The mark is a child of the button under the name that SettingsPage::ShowChoice looks for,
    // placed along the button's bottom edge. It takes no raycasts, so a click on it still reaches
    // the button.
    LobbyLook::AddImage(button.GetGameObject(), SettingsPage::chosen_mark, {0.0f, 0.0f, width, mark_height},
                        LobbyLook::chosen_color)
        .SetRaycastTarget(false);
    buttons[i] = button;
  }
  return buttons;
}

// Turns the button handles into handles of the general kind the menu's rows hold.
template <std::size_t N>
std::vector<Engine::Handle<Engine::UI::Selectable>> Row(const std::array<Engine::Handle<Engine::UI::Button>, N>& row) {
  return {row.begin(), row.end()};
}

}  // namespace

SettingsPage& SettingsPageBuilder::Build(Engine::Scene& scene) {
  const LobbyLook::Page page = LobbyLook::AddPage(scene, page_name, page_order, panel_rect);
  GameObject& panel = page.panel;
  // The component sits on the page's root because Open and Close switch its own object, and the
  // whole page has to go with it.
  auto& settings = page.root.AddComponent<SettingsPage>();
  LobbyLook::AddText(panel, "Title", title_rect, SettingsPage::title, LobbyLook::heading_font_size);

  const int volume = PlayerSettings::max_volume;
  const int offset = PlayerSettings::max_offset_ms;
  const SliderRow music = AddSliderRow(panel, 0, "MusicVolume", "Music volume", 0, volume, SettingsPage::volume_step);
  const SliderRow effects =
      AddSliderRow(panel, 1, "EffectsVolume", "Effects volume", 0, volume, SettingsPage::volume_step);
  // Offsets run equally far either way, so 0 lies in the middle of the slider.
  const SliderRow audio =
      AddSliderRow(panel, 2, "AudioOffset", "Audio offset", -offset, offset, SettingsPage::offset_step);
  const SliderRow visual =
      AddSliderRow(panel, 3, "VisualOffset", "Visual offset", -offset, offset, SettingsPage::offset_step);
  settings.musicVolume = music.slider;
  settings.musicVolumeText = music.value;
  settings.effectsVolume = effects.slider;
  settings.effectsVolumeText = effects.value;
  settings.audioOffset = audio.slider;
  settings.audioOffsetText = audio.value;
  settings.visualOffset = visual.slider;
  settings.visualOffsetText = visual.value;
  settings.controlsChoices = AddChoiceRow<2>(panel, 4, "Controls", {"Sticks", "Buttons"});
  settings.effectsChoices = AddChoiceRow<3>(panel, 5, "Effects", {"Full", "Reduced", "Off"});
  settings.difficultyChoices = AddChoiceRow<3>(panel, 6, "Difficulty", {"Easy", "Normal", "Hard"});
  settings.antialiasingChoices = AddChoiceRow<3>(panel, 7, "Antialiasing", {"Auto", "On", "Off"});

  AddLabel(panel, 8, "Fullscreen");
  // Centres the 40 high toggle in the 44 high row: 108 + 2 = 110.
  const float toggleY = RowY(8) + (row_height - toggle_size) / 2.0f;
  settings.fullscreenTg = LobbyLook::AddToggle(panel, "Fullscreen", {control_x, toggleY, toggle_size, toggle_size});
  // Both toggles share row 8. This label spans 420 to 580 and its toggle 600 to 640, flush with
  // the right edge of the other controls.
  LobbyLook::AddText(panel, "NoFailLabel", {control_x + 120.0f, RowY(8), 160.0f, row_height}, "No fail",
                     LobbyLook::small_font_size, Alignment::MiddleRight);
  settings.noFailTg = LobbyLook::AddToggle(
      panel, "NoFail", {control_x + control_width - toggle_size, toggleY, toggle_size, toggle_size});
  settings.backBtn = LobbyLook::AddButton(panel, "Back", back_rect, "Back");

  auto& menu = page.root.AddComponent<Engine::UI::MenuNavigation>();
  // The rows are listed from top to bottom as on the panel, with the two toggles side by side in
  // one. The handles are dereferenced here, so each must be set by now.
  menu.rows = {{*settings.musicVolume},
               {*settings.effectsVolume},
               {*settings.audioOffset},
               {*settings.visualOffset},
               Row(settings.controlsChoices),
               Row(settings.effectsChoices),
               Row(settings.difficultyChoices),
               Row(settings.antialiasingChoices),
               {*settings.fullscreenTg, *settings.noFailTg},
               {*settings.backBtn}};
  menu.focusFrame = LobbyLook::AddFocusFrame(panel);
  settings.menu = menu;
  // Hidden only once everything is in place; SettingsPage::Open shows it again.
  page.root.SetActive(false);
  return settings;
}

}  // namespace Pelk::Vexlo
